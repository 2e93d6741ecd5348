#pragma once
// What the sales and stock reports filter the same way, written once: the
// item type of the type edit and the item's value net of its share of the
// sale's discount.

#include "kit/impressao/RelatorioConsulta.h"

namespace relatorios {

// The item type by the text of the type edit: "0" normal items, "1"
// services, "2" every item, anything else (an empty text too) 'E'.
void filtrarTipoItem(ConsultaRelatorio &consulta, const QString &tipo, const QString &coluna = QStringLiteral("I.TIPO"));

// The item's total less its share of the sale's discount (V, I): a NULL
// discount counts 0, and a sale whose discount and total add up to 0 keeps
// the item's total instead of dividing by zero.
QString valorLiquidoItem();

} // namespace relatorios
