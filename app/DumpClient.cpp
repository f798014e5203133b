#include "app/DumpClient.h"

DumpClient::DumpClient(QWidget* parent) : QMdiArea(parent) {
    setObjectName(QStringLiteral("Hexlark Client"));
}
