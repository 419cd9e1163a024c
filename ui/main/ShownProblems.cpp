#include "ui/main/ShownProblems.h"

#include <QFileInfo>
#include <QSettings>
#include <QStringList>

namespace hueglass {

namespace {

constexpr const char* kKey = "LoadProblems/Told";

// The path and the reason: the same file broken another way is told again.
QString KeyOf(const TLoadError& e) {
  return QString::fromUtf8(e.Path) + QLatin1Char('\t') + QString::fromUtf8(e.Message);
}

}  // namespace

bool UserCanChange(const std::string& path) {
  const QFileInfo file(QString::fromUtf8(path));
  if (file.exists() && file.isWritable()) return true;
  const QFileInfo folder(file.absolutePath());
  return folder.exists() && folder.isWritable();
}

std::vector<TLoadError> TShownProblems::ToShow(const std::vector<TLoadError>& errors,
                                               const TCanChange& canChange) const {
  if (FFile.isEmpty()) return errors;
  QSettings settings(FFile, QSettings::IniFormat);
  const QStringList told = settings.value(kKey).toStringList();
  std::vector<TLoadError> shown;
  QStringList kept;
  QStringList paths;  // told now, in this or another way
  for (const TLoadError& e : errors) {
    if (canChange(e.Path)) {
      shown.push_back(e);
      continue;
    }
    const QString key = KeyOf(e);
    kept << key;
    paths << QString::fromUtf8(e.Path);
    if (!told.contains(key)) shown.push_back(e);
  }
  // What was told before stays told while its file is still there as it was; a file gone
  // or broken another way since drops out. Nothing new: nothing written.
  for (const QString& key : told) {
    const QString path = key.section(QLatin1Char('\t'), 0, 0);
    if (!paths.contains(path) && QFileInfo::exists(path)) kept << key;
  }
  kept.sort();
  QStringList before = told;
  before.sort();
  if (kept != before) {
    if (kept.isEmpty())
      settings.remove(kKey);
    else
      settings.setValue(kKey, kept);
  }
  return shown;
}

}  // namespace hueglass
