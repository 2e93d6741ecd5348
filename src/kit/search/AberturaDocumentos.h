#pragma once
// Opening a stored sale or service order from another form (the sale and
// order lookup of the main window's F5, the customer's purchase history),
// without knowing the forms that show them: the sales counter and the
// service-order form register their openers here when they are built. Until
// then the calls say "Função ainda não disponível." and return false.
//
//   vendas::registrarAberturaVenda([](QWidget *parent, qint64 numero) {
//       // create TfrmControleVenda, CarregarVenda(QString::number(numero)), show modally, free
//   });
//   vendas::AbrirVenda(this, 57);
//
// They live beside the search windows because the master-data forms (the
// history) use them too, and those are built before the sales subsystem.

#include <QtGlobal>

#include <functional>

class QWidget;

namespace vendas {

using AbridorDocumento = std::function<void(QWidget *parent, qint64 numero)>;

// The sales counter with the stored sale `numero` loaded, shown modally.
void registrarAberturaVenda(AbridorDocumento abridor);
bool AbrirVenda(QWidget *parent, qint64 numero);

// The service-order form with the stored order `numero` (AbrirExistente,
// CarregarOrdemServico), shown modally.
void registrarAberturaOrdemServico(AbridorDocumento abridor);
bool AbrirOrdemServico(QWidget *parent, qint64 numero);

} // namespace vendas
