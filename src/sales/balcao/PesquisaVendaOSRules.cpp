/*
 * Finds the sale or service order a typed text names, and reads from the main window's state which
 * of the two the user may open. The search picks its query by the kind of document and the length
 * of the text, and reports the outcome as a type with a number or a customer. Text that finds
 * nothing gives the default result, never an error of its own.
 */
#include "sales/balcao/PesquisaVendaOSRules.h"

#include "app/AccessRights.h"
#include "app/MenuCommands.h"
#include "data/untDados.h"
#include "kit/search/Entidades.h"
#include "util/untBiblioteca.h"

namespace vendas {

namespace {

// Runs a one-parameter query on the auxiliary chain; the first row's
// columns, or none.
QVariantList primeiraLinha(TDados &dados, const QString &sql, const QVariant &valor, int *linhas = nullptr)
{
    // The auxiliary dataset is shared, so whatever it had open is closed here. The values and the
    // row count are taken before the final close.
    ds::ClientDataSet &aux = *dados.ClienteAuxiliar;
    aux.close();
    aux.setSql(sql);
    aux.setParam(QStringLiteral("VALOR"), valor);
    aux.open();
    QVariantList colunas;
    if (!aux.isEmpty()) {
        aux.first();
        for (int i = 0; i < aux.fieldCount(); ++i)
            colunas.append(aux.field(i).value());
    }
    if (linhas)
        *linhas = aux.recordCount();
    aux.close();
    return colunas;
}

} // namespace

DocumentoEncontrado localizarDocumento(TDados &dados, bool ordemServico, const QString &texto)
{
    using Tipo = DocumentoEncontrado::Tipo;
    DocumentoEncontrado achado;
    const QString digitado = texto.trimmed();
    if (digitado.isEmpty())
        return achado;

    // For orders, "1234567890" (10 characters) is an order number and "12345678901" (11) a CPF. A
    // sale has no such split: its text is a number at whatever length.
    if (!ordemServico || digitado.size() < kTamanhoDocumentoCliente) {
        const QVariant numero = search::valorInteiro(digitado);
        if (!numero.isValid())
            return achado;
        const QString sql = ordemServico ? QStringLiteral("Select NUMOS as NUMERO from ORDESERV where NUMOS = :VALOR")
                                         : QStringLiteral("Select ID_CONTROLE as NUMERO from VENDA where ID_CONTROLE = :VALOR");
        const QVariantList linha = primeiraLinha(dados, sql, numero);
        if (!linha.isEmpty()) {
            achado.tipo = ordemServico ? Tipo::OrdemServico : Tipo::Venda;
            achado.numero = linha.first().toLongLong();
        }
        return achado;
    }

    int linhas = 0;
    const QVariantList linha = primeiraLinha(
        dados,
        QStringLiteral("Select NUMOS as NUMERO, CLIENTE from ORDESERV, CLIENTE where CODIGO_CLI = CLIENTE AND "
                       "CGCCPF_CLI = :VALOR"),
        FormatarCNPJCPF(digitado), &linhas);
    if (linhas == 1) {
        // The columns are read by position: 0 is NUMOS, 1 is CLIENTE.
        achado.tipo = Tipo::OrdemServico;
        achado.numero = linha.at(0).toLongLong();
    } else if (linhas > 1) {
        achado.tipo = Tipo::VariasOrdens;
        achado.cliente = linha.at(1).toLongLong();
    }
    return achado;
}

DireitosPesquisaVendaOS direitosPesquisaVendaOS(const app::EstadoJanelaPrincipal &estado)
{
    // Both members are bool and filled by position, so this order must follow the struct's.
    return {estado.entradaHabilitada(QLatin1String(app::kCmdVenda)),
            estado.botaoHabilitado(QStringLiteral("tlbttnOrdemServico"))};
}

} // namespace vendas
