#include "platform/OneAtATime.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

namespace hueglass {

namespace {

QString Folder() {
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty() && QFileInfo(runtime).isDir()) return runtime;
  return QDir::tempPath();
}

// Only letters, digits, '-', '_' and '.' in a file name made of outside text (a display
// name holds ':' and maybe '/').
QString Plain(QString text) {
  for (QChar& c : text)
    if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'-' && c != u'_' && c != u'.')
      c = u'_';
  return text;
}

}  // namespace

TOneAtATime::TOneAtATime(const QString& name) {
  // The temporary folder is shared: the user's name keeps users apart there.
  QString user = qEnvironmentVariable("USER", qEnvironmentVariable("USERNAME"));
  if (user.isEmpty()) user = QStringLiteral("user");
  FLock = std::make_unique<QLockFile>(Folder() + QStringLiteral("/hueglass-") + Plain(user) + u'-' +
                                      Plain(name) + QStringLiteral(".lock"));
  FLock->setStaleLockTime(0);  // never stale by age: a pick may wait for minutes
  FHeld = FLock->tryLock(0) || FLock->error() != QLockFile::LockFailedError;
}

TOneAtATime::~TOneAtATime() = default;  // QLockFile unlocks

}  // namespace hueglass
