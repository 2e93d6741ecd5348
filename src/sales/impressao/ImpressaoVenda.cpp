/*
 * Gives the rest of the program plain functions for printing a stored sale, each creating the form
 * that does the work and passing it the sale's number. Forms made here live on the stack and end
 * with the call. Only the ticket function writes to the database, and it does so after its form
 * reports success.
 */
#include "sales/impressao/ImpressaoVenda.h"

#include "data/untDados.h"
#include "kit/documento/LinhasImpressao.h"
#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"
#include "platform/widgets/QelForm.h"
#include "sales/impressao/ComprovanteRules.h"
#include "sales/impressao/untControleImpressaoComprovante.h"
#include "sales/impressao/untImprimirCarne.h"
#include "sales/impressao/untReportImprimeRecibo.h"
#include "util/Configuracao.h"

namespace vendas {

void ImprimirVenda(QWidget *parent, const QString &numero)
{
    TfrmReportImprimeRecibo recibo(parent);
    recibo.ImprimirRecibo(numero);
}

void AbrirEmissaoComprovante(QWidget *parent)
{
    qel::runModal<TfrmControleImpressaoComprovante>(parent);
}

void EmitirComprovanteDaVenda(QWidget *parent, const QString &numero)
{
    // The setting is tested first, so the database is not queried when vouchers are switched off.
    if (!Configuracao::flag(Chave::ImpressoraGeraComprovante)
        || !ComprovanteRules::temProdutoComprovante(Dados->Conexao, numero))
        return;
    qel::runModal<TfrmControleImpressaoComprovante>(
        parent, [&](TfrmControleImpressaoComprovante &form) { form.NumeroVenda = numero.trimmed(); });
}

bool ImprimirFichasDaVenda(QWidget *parent, const QString &numero)
{
    if (Configuracao::texto(Chave::ImpressoraImpFicha).isEmpty())
        return true;
    // A number that cannot be converted stops here, before any ticket is printed.
    const std::optional<int> venda = documento::numeroDocumento(numero);
    if (!venda)
        return false;
    TfrmReportImprimeRecibo recibo(parent);
    if (!recibo.ImprimirFicha(numero))
        return false;
    // Printing comes before marking, so a failed print leaves the items unmarked for another try.
    // The NULL condition leaves items that already hold a value in IMP_INTERNA untouched.
    fb::Transaction transacao(Dados->Conexao);
    fb::Statement marcar(transacao, QStringLiteral("UPDATE ITEM_VENDA SET IMP_INTERNA = 'S' "
                                                   "WHERE ID_CONTROLE = :NUMERO AND IMP_INTERNA IS NULL"));
    marcar.setParam(QStringLiteral("NUMERO"), *venda);
    marcar.execute(transacao);
    transacao.commit();
    return true;
}

void ImprimirCarne(QWidget *parent, const QString &numero, const QString &origem)
{
    TfrmImprimirCarne carne(parent);
    carne.ImprimirCarne(numero, origem);
}

void EditarRelatorioCarne(QWidget *parent)
{
    TfrmImprimirCarne carne(parent);
    carne.EditarRelatorio();
}

} // namespace vendas
