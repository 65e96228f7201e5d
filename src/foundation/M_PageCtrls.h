// Page-control helpers: showing or hiding a page's tab by the page's name.
#pragma once

#include <QString>
#include <QTabWidget>

// Shows or hides the tab of the first page named Name (exact); nothing when there is none.
void ShowTabSheet(QTabWidget* PageControl, const QString& Name, bool Visible);
