/*
 * Keeps the About box on the stack, so it is destroyed once its modal loop ends.
 */
#include "app/AboutCommand.h"

#include "app/AboutDialog.h"

void AboutCommand::Run() {
    AboutDialog dialog(Frame);
    dialog.exec();
}
