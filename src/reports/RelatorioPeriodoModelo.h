#pragma once
// The print of the two small template reports: the rows of the period, the
// company's trade name on every row, PERIODO, and the preview offering "Editar".

#include "platform/report/DataSource.h"
#include "reports/LinhasModelo.h"

class QWidget;

namespace relatorios {

struct ModeloPeriodo {
    QString arquivo;
    QString conjunto;
};

void imprimirModeloPeriodo(const ModeloPeriodo &modelo, const ConsultaModelo &consulta, const QString &periodo,
                           qel::report::RowSet &linhas, QWidget *parent);

} // namespace relatorios
