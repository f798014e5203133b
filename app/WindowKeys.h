#pragma once
// The keys of the MDI client: Ctrl+F4 closes the active dump window, Ctrl+F6 goes to the
// next one.

class QMdiArea;
class QWidget;

void InstallWindowKeys(QWidget* frame, QMdiArea* client);
