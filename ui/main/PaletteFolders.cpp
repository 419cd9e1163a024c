#include "ui/main/PaletteFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

#include "platform/ExeDir.h"
#include "platform/ProgramFiles.h"

namespace hueglass {

namespace {

constexpr const char* kOwnOrigin = "Hueglass";
constexpr const char* kGIMPOrigin = "GIMP";
constexpr const char* kInkscapeOrigin = "Inkscape";

void Add(std::vector<TPaletteFolder>& folders, const QString& base, const char* sub,
         const char* origin) {
  // The freedesktop rules ignore a relative entry.
  if (base.isEmpty() || !QDir::isAbsolutePath(base)) return;
  QString dir = QDir::cleanPath(base + QLatin1Char('/') + QLatin1String(sub));
  if (!dir.endsWith(QLatin1Char('/'))) dir += QLatin1Char('/');
  folders.push_back(TPaletteFolder{dir.toStdString(), origin});
}

}  // namespace

std::vector<TPaletteFolder> ChooserPaletteFolders() {
  std::vector<TPaletteFolder> folders;
  folders.push_back(TPaletteFolder{ProgramPalettesDir(), kOwnOrigin});

  // Qt gives the data home first, then $XDG_DATA_DIRS (or its default).
  const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  QStringList dataDirs = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
  if (!dataDirs.isEmpty() && dataDirs.front() == dataHome) dataDirs.removeFirst();
  for (const QString& dir : dataDirs) {
    Add(folders, dir, "gimp/2.0/palettes", kGIMPOrigin);
    Add(folders, dir, "gimp/3.0/palettes", kGIMPOrigin);
    Add(folders, dir, "inkscape/palettes", kInkscapeOrigin);
  }

  const QString configHome =
      QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  Add(folders, configHome, "GIMP/2.10/palettes", kGIMPOrigin);
  Add(folders, configHome, "GIMP/3.0/palettes", kGIMPOrigin);
  Add(folders, configHome, "inkscape/palettes", kInkscapeOrigin);

  Add(folders, dataHome, "hueglass/palettes", kOwnOrigin);
  return folders;
}

void ChooseFavouritesLocation(TPaletteLibrary& library) {
  // A portable folder keeps Favourites beside the executable while it can be written. An
  // installed program (its palettes in ../share) never writes into its bin folder, not even
  // as root.
  const bool installed = ProgramPalettesDir() != ExeDir + "palettes/";
  if (!installed && QFileInfo(QString::fromUtf8(ExeDir)).isWritable()) return;
  const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  if (data.isEmpty()) return;
  library.SetFavouritesPath((data + QStringLiteral("/hueglass/Favourites.gpl")).toStdString(),
                            ExeDir + "Favourites.gpl");
}

}  // namespace hueglass
