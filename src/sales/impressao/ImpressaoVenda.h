#pragma once
// The printouts of a stored sale, as the counter, the closing of a sale, the
// instalment plan and the menu call them. Each reads what it prints from the
// database itself (bound queries); the callers pass only numbers.
//
//   Sales counter: "Imprimir" (and the sale stored as a quote by F4)
//       ImprimirVenda(this, numero);
//   Sales counter: F12, and the menu "Movimento > Emissão de Comprovante"
//       AbrirEmissaoComprovante(this);
//   Closing of a sale, after "Deseja imprimir a Venda?" answered Yes:
//       ImprimirVenda(this, numero);
//       EmitirComprovanteDaVenda(this, numero);   // step 7's voucher
//   Closing of a sale, step 8 (the tickets):
//       ImprimirFichasDaVenda(this, numero);      // marks IMP_INTERNA "S" on success
//   Instalment plan, after "Deseja imprimir o carnê para o cliente?":
//       ImprimirCarne(this, numero, origem);      // origem "VENDA" or "OS"
//   Plan and day's totals, menu "Editar Relatório de Carnê":
//       EditarRelatorioCarne(this);
//
// The forms behind them keep their own interfaces too: TfrmReportImprimeRecibo
// (ImprimirRecibo, ImprimirFicha), TfrmControleImpressaoComprovante
// (NumeroVenda), TfrmReportComprovante (ImprimirComprovante), TfrmImprimirCarne
// (ImprimirCarne, EditarRelatorio).

#include <QString>

class QWidget;

namespace vendas {

// The receipt in the kind of the settings or of the print-format question.
void ImprimirVenda(QWidget *parent, const QString &numero);

// The voucher form empty.
void AbrirEmissaoComprovante(QWidget *parent);
// Unless Config.ini gera_comprovante is "N", and only when the sale has a
// product that takes part: the voucher form showing the sale's number.
void EmitirComprovanteDaVenda(QWidget *parent, const QString &numero);

// When IMP_FICHA is set: the tickets of the items not ticketed yet and, only
// when they printed, IMP_INTERNA "S" on the sale's items. False after a
// message (nothing marked); true also when no tickets are configured.
bool ImprimirFichasDaVenda(QWidget *parent, const QString &numero);

// The payment booklet of a sale ("VENDA") or a service order ("OS").
void ImprimirCarne(QWidget *parent, const QString &numero, const QString &origem = QStringLiteral("VENDA"));
void EditarRelatorioCarne(QWidget *parent);

} // namespace vendas
