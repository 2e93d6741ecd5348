#pragma once
// Whether a figure is shown whole: a line edit's text within its text area,
// a grid cell's text within its column.

#include <QAbstractItemView>
#include <QHeaderView>
#include <QLineEdit>
#include <QStyle>
#include <QTableView>

namespace figurainteira {

inline bool naCaixa(const QLineEdit *caixa)
{
    // QLineEdit keeps 2 pixels each side inside its frame and text margins.
    const int moldura = caixa->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, caixa);
    const QMargins margens = caixa->textMargins();
    const int area = caixa->width() - 2 * moldura - margens.left() - margens.right() - 4;
    return caixa->fontMetrics().horizontalAdvance(caixa->text()) <= area;
}

inline bool naCelula(const QTableView *grade, int linha, int coluna)
{
    const QString texto = grade->model()->index(linha, coluna).data().toString();
    const int margem = 2 * (grade->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grade) + 1);
    return !grade->isColumnHidden(coluna)
        && grade->columnWidth(coluna) >= grade->fontMetrics().horizontalAdvance(texto) + margem;
}

} // namespace figurainteira
