#pragma once
// What the sales reports filter the same way, written once: the "Status"
// radio and its period column, the hour window, the item type, and the
// item's value net of its share of the sale's discount.

#include "kit/impressao/RelatorioConsulta.h"

#include <QTime>

namespace relatorios {

// "Todas", "Aberta", "Finalizada", "Orçamento".
QStringList opcoesStatus();

// The status's condition on V.STATUS and the period (:pDataIni, :pDataFim)
// on its column: the day the sale was finished for "Finalizada", the sale's
// date otherwise.
void filtrarStatus(ConsultaRelatorio &consulta, int status, const QDate &inicial, const QDate &final_);
// Written after the period label: " - Status : ABERTA", " - Status : FINALIZADA" or nothing.
QString sufixoStatus(int status);

// A time-of-day window on V.HORA, applied only when both hours are filled.
struct JanelaHoras {
    bool ok = true;
    QString mensagem; // "'25:00' não é uma hora válida."
    bool aplicar = false;
    QTime inicial, final_;
};
// The two hour texts as typed ("  :  " when blank).
JanelaHoras lerHoras(const QString &inicial, const QString &final_);
void filtrarHoras(ConsultaRelatorio &consulta, const JanelaHoras &horas);

// The item type by the text of the type edit: "0" normal items, "1"
// services, "2" every item, anything else (an empty text too) 'E'.
void filtrarTipoItem(ConsultaRelatorio &consulta, const QString &tipo, const QString &coluna = QStringLiteral("I.TIPO"));

// The item's total less its share of the sale's discount (V, I): a NULL
// discount counts 0, and a sale whose discount and total add up to 0 keeps
// the item's total instead of dividing by zero.
QString valorLiquidoItem();

} // namespace relatorios
