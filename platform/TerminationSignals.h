// SIGTERM, SIGINT and SIGHUP (or what a platform has in their place) end the event loop,
// message boxes included, so that the exit save runs.
#pragma once

class QObject;

namespace hueglass {

// The notifier that ends the loop is a child of `parent`.
void QuitOnTerminationSignals(QObject* parent);

}  // namespace hueglass
