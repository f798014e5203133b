/*
 * Keeps the list's rows and the names in Shown in step, so that a row number is enough to find a
 * name. Each change of the filter rebuilds both. Picked changes only when CanClose accepts a row,
 * so the window's encoding is selected again once the filter lets it back in.
 */
#include "settings/EncodingDialog.h"

#include "encoding/EncodingList.h"
#include "settings/EncodingDialogTable.h"

#include <QListWidget>

EncodingDialog::EncodingDialog(QWidget* parent, const std::string& current)
    : Dialog(parent, EncodingDialogTemplate()), Picked(current) {
    Fill();
    Item(ID_ENCFILTER)->setFocus();
}

QListWidget* EncodingDialog::List() const {
    return ItemAs<QListWidget>(ID_ENCLIST);
}

// The rows that hold the filter, the chosen one selected while it is among them.
void EncodingDialog::Fill() {
    QListWidget* list = List();
    list->clear();
    Shown.clear();
    for (const OfferedEncoding& e : FilteredEncodings(ItemText(ID_ENCFILTER).toStdString())) {
        const QString name = *e.Name ? QString::fromLatin1(e.Name) + QStringLiteral(" - ")
                                     : QString();
        list->addItem(name + QString::fromUtf8(e.Description));
        Shown.emplace_back(e.Name);
        if (Shown.back() == Picked)
            list->setCurrentRow(list->count() - 1);
    }
    if (list->currentRow() < 0 && list->count() > 0)
        list->setCurrentRow(0);
}

void EncodingDialog::Notify(int id, Notification what) {
    if (id == ID_ENCFILTER && what == Notification::Changed)
        Fill();
    else if (id == ID_ENCLIST && what == Notification::DoubleClicked)
        Notify(ID_OK, Notification::Clicked);
    else
        Dialog::Notify(id, what);
}

bool EncodingDialog::CanClose() {
    const int row = List()->currentRow();
    // A filter that matches nothing leaves no current row; the dialog then refuses to close this
    // way and Picked keeps its value.
    if (row < 0 || row >= static_cast<int>(Shown.size()))
        return false;
    Picked = Shown[static_cast<std::size_t>(row)];
    return true;
}
