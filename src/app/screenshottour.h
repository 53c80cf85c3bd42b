#ifndef SCREENSHOTTOUR_H
#define SCREENSHOTTOUR_H

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class MainWindow;
class QWidget;
class UserPrompts;

// Pictures of the main pages for the documentation. Started only when the environment variable
// TESSARO_SCREENSHOTS names a folder (scripts/screenshots.sh sets it): connects, opens each page in turn as a
// user would, lets it load its data from the register, saves the window as NAME.png in that folder and quits.
// Nothing of it is visible otherwise. Message boxes are answered without showing them and are reported on
// stderr, so that a page that says something unexpected does not stop the run.
class ScreenshotTour : public QObject
{
    Q_OBJECT

public:
    static const char *const environmentVariable;
    // Starts the tour when the variable is set; the tour belongs to the window.
    static void startIfRequested(MainWindow *window);

    ScreenshotTour(MainWindow *window, const QString &dir);
    ~ScreenshotTour() override;

private:
    struct Step
    {
        QString name;                      // file name without ".png"; empty: no picture
        std::function<void()> action;      // opens the page and starts its load
        std::function<QWidget *()> target; // what to save; the main window when not given
        std::function<bool()> waiting;     // the step's own wait, besides the wait message
    };

    void buildSteps();
    void next();
    void poll();
    bool busy() const;
    void finish(int code);

    QPointer<MainWindow> m_window;
    QString m_dir;
    QList<Step> m_steps;
    int m_index = -1;
    QElapsedTimer m_since;      // since the step started
    QElapsedTimer m_quietSince; // since the window last showed a wait message
    int m_saved = 0;
    std::unique_ptr<UserPrompts> m_prompts;
};

#endif // SCREENSHOTTOUR_H
