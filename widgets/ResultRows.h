#pragma once
// The rows of a result window: one per result the scan has listed, made only as the view
// asks for them, so a million results cost the view nothing more than a screenful. After a
// scan made again, the rows whose keys the last scan did not have are flagged as new for a
// while. Key identifies a result across scans and sorts.

#include <QAbstractTableModel>
#include <QGuiApplication>
#include <QPalette>
#include <QStringList>
#include <algorithm>
#include <chrono>
#include <vector>

template <typename Key>
class ResultRows : public QAbstractTableModel {
public:
    // The columns, by their headers.
    ResultRows(QStringList headers, QObject* parent) : QAbstractTableModel(parent), Headers(std::move(headers)) {}

    // Adds the rows the scan has listed since; returns how many are listed.
    int Grow() {
        const int listed = Listed();
        if (listed > Rows) {
            beginInsertRows({}, Rows, listed - 1);
            Rows = listed;
            endInsertRows();
        }
        return Rows;
    }
    // From now on, rows whose keys are not among these (ascending) are new, and are flagged
    // until the time given.
    void FlagNewAgainst(std::vector<Key> before, std::chrono::steady_clock::time_point until) {
        Before = std::move(before);
        NewUntil = until;
    }
    bool IsNew(int row) const {
        if (std::chrono::steady_clock::now() >= NewUntil || row < 0 || row >= Rows)
            return false;
        return !std::binary_search(Before.begin(), Before.end(), KeyOf(row));
    }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : Rows; }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(Headers.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= Rows)
            return {};
        const int row = index.row();
        if (role == Qt::BackgroundRole && IsNew(row))
            return QGuiApplication::palette().brush(QPalette::Highlight);
        if (role == Qt::ForegroundRole && IsNew(row))
            return QGuiApplication::palette().brush(QPalette::HighlightedText);
        if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
            return {};
        return Text(row, index.column());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
            section >= Headers.size())
            return QAbstractTableModel::headerData(section, orientation, role);
        return Headers[section];
    }

protected:
    // A new scan's rows from now on: call between beginResetModel and endResetModel.
    void Clear() {
        Rows = 0;
        Before.clear();
        NewUntil = {};
    }
    // How many rows the scan has listed so far.
    virtual int Listed() const = 0;
    virtual Key KeyOf(int row) const = 0;
    // What a cell shows, and a screen reader reads.
    virtual QString Text(int row, int column) const = 0;

private:
    QStringList Headers;
    int Rows = 0;
    std::vector<Key> Before;
    std::chrono::steady_clock::time_point NewUntil{};
};
