#ifndef SCROLLABLEPAGES_H
#define SCROLLABLEPAGES_H

class QWidget;

// Every tab page under `root` that holds no tabs of its own gets its content in a scroll area: the window then
// fits a small screen (a laptop's 1366×768) whatever a page holds, while the tab bars and the buttons beside or
// under nested tabs stay in view. The pages keep their identity (tabs, object names); their content moves one
// widget down. Called once, after the pages were filled.
void makeTabPagesScrollable(QWidget *root);

#endif // SCROLLABLEPAGES_H
