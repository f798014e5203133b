#pragma once
// A one-line label whose text never widens its window: what does not fit is elided in the
// middle, where a path's least telling part is, and the whole text is its tool tip.

#include <QLabel>
#include <QString>

class ElidedLabel : public QLabel {
public:
    explicit ElidedLabel(QWidget* parent);

    void SetWholeText(const QString& text);
    const QString& WholeText() const { return Whole; }

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Fit();

    QString Whole;
};
