#ifndef LOGCATEGORIES_H
#define LOGCATEGORIES_H

#include <QLoggingCategory>

// One logging category per subsystem, so that a log can be narrowed with QT_LOGGING_RULES
// (for example "tessaro.link.debug=false") without touching the records themselves.
Q_DECLARE_LOGGING_CATEGORY(lcLink)     // link workers and transport framing
Q_DECLARE_LOGGING_CATEGORY(lcProtocol) // command controller, builders and core procedures
Q_DECLARE_LOGGING_CATEGORY(lcScreens)  // device and service screens, main window
Q_DECLARE_LOGGING_CATEGORY(lcUpdates)  // update information, downloads and dialogs
Q_DECLARE_LOGGING_CATEGORY(lcLogger)   // the logger itself
Q_DECLARE_LOGGING_CATEGORY(lcSettings) // settings store, import and export

#endif // LOGCATEGORIES_H
