#pragma once
// TfrmReportRankProduto: the best-selling products per group, limited to the
// first rows of the whole list.

#include "kit/impressao/FonteRelatorio.h"

class TfrmReportRankProduto : public relatorios::FormRelatorio {
    Q_OBJECT
public:
    using FormRelatorio::FormRelatorio;

    // Tipo: the item type text ("0", "1", "2", other); the period only when
    // both dates are filled; Linhas: the first rows of the list sorted by
    // group name, then quantity (not per group).
    void Imprimir(const QString &Grupo, const QString &Tipo, const QString &DataIni, const QString &DataFim, int Linhas);

    static relatorios::ConsultaRelatorio consulta(const QString &grupo, const QString &tipo,
                                                  const std::optional<std::pair<QDate, QDate>> &periodo, int linhas);
};
