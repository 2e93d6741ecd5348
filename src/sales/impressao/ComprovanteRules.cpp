/*
 * Gathers what a sale's voucher prints: the participating items, the company block and the address
 * lines. The sale number arrives as text, and both sale lookups parse it first and answer with
 * nothing when that fails, without running a query. The company block doesn't depend on the sale.
 */
#include "sales/impressao/ComprovanteRules.h"

#include "platform/firebird/Connection.h"

#include <QStringList>

namespace vendas {

// Sale, user and customer columns repeat on each item row, so any row can supply the header. The
// joins are inner: an item is listed only if its product and the sale's user and customer rows
// exist.
QString ComprovanteRules::consultaItens()
{
    return QStringLiteral(
        "SELECT P.DESCRICAO_PRODUTO, P.EMBALAGEM, I.QUANTIDADE, P.LAVAVEL, V.ID_CONTROLE, V.CODIGO_CLI, V.DATA, "
        "V.NOTA_FISCAL, V.RECEITA, U.NOME, C.NOME_CLI, C.ENDERE_CLI, C.ESTADO_CLI, C.CEP_CLI, C.CGCCPF_CLI, "
        "C.CIDADE_CLI, C.BAIRRO_CLI "
        "FROM VENDA V "
        "JOIN ITEM_VENDA I ON I.ID_CONTROLE = V.ID_CONTROLE "
        "JOIN USUARIO U ON U.ID_USUARIO = V.ID_USUARIO "
        "JOIN PRODUTO P ON P.ID_PRODUTO = I.ID_PRODUTO "
        "JOIN CLIENTE C ON C.CODIGO_CLI = V.CODIGO_CLI "
        "WHERE V.ID_CONTROLE = :NUMERO AND P.GERA_COMPROVANTE = 'S' "
        "ORDER BY P.DESCRICAO_PRODUTO");
}

documento::LinhasImpressao ComprovanteRules::itensVenda(fb::Connection &conexao, const QString &numero)
{
    const std::optional<int> venda = documento::numeroDocumento(numero);
    if (!venda)
        return {};
    return documento::LinhasImpressao::ler(conexao, consultaItens(), {{QStringLiteral("NUMERO"), *venda}});
}

// Asks only whether a row exists, so one is enough. The GERA_COMPROVANTE test must match the one
// in consultaItens, or the answer and the item list would follow different rules.
bool ComprovanteRules::temProdutoComprovante(fb::Connection &conexao, const QString &numero)
{
    const std::optional<int> venda = documento::numeroDocumento(numero);
    if (!venda)
        return false;
    return !documento::LinhasImpressao::ler(conexao,
                                 QStringLiteral("SELECT FIRST 1 I.ID_PRODUTO FROM ITEM_VENDA I "
                                                "JOIN PRODUTO P ON P.ID_PRODUTO = I.ID_PRODUTO "
                                                "WHERE I.ID_CONTROLE = :NUMERO AND P.GERA_COMPROVANTE = 'S'"),
                                 {{QStringLiteral("NUMERO"), *venda}})
                .vazia();
}

EmpresaComprovante ComprovanteRules::empresa(fb::Connection &conexao)
{
    const documento::LinhasImpressao linha = documento::LinhasImpressao::ler(
        conexao, QStringLiteral("SELECT FIRST 1 RAZAO, ENDERECO, BAIRRO, CIDADE, ESTADO, CNPJ, REGISTRO_IMA, "
                                "MENS_COMPROVANTE, LOCAL_ENT_COMPROVANTE FROM DADOSEMPRESA"));
    // Without a company row this goes back with its texts still empty.
    EmpresaComprovante e;
    if (linha.vazia())
        return e;
    const auto t = [&](const char *campo) { return linha.texto(0, QLatin1String(campo)); };
    e.razao = t("RAZAO");
    e.endereco = enderecoEmpresa(t("ENDERECO"), t("BAIRRO"), t("CIDADE"), t("ESTADO"));
    e.cnpj = t("CNPJ");
    e.registroIma = t("REGISTRO_IMA");
    e.mensagem = t("MENS_COMPROVANTE");
    e.localEntrega = t("LOCAL_ENT_COMPROVANTE");
    return e;
}

// Parts are trimmed, and blank ones take their separator with them: "Rua A", " ", "Recife", "PE"
// gives "Rua A - Recife - PE".
QString ComprovanteRules::enderecoEmpresa(const QString &endereco, const QString &bairro, const QString &cidade,
                                          const QString &estado)
{
    QStringList partes;
    for (const QString &parte : {endereco, bairro, cidade, estado})
        if (!parte.trimmed().isEmpty())
            partes << parte.trimmed();
    return partes.join(QStringLiteral(" - "));
}

// Parts are joined as they are, so the line always has four separators. An empty postcode leaves
// two in a row, unlike in enderecoEmpresa.
QString ComprovanteRules::enderecoComprador(const QString &rua, const QString &bairro, const QString &cep,
                                            const QString &cidade, const QString &estado)
{
    return QStringList{rua, bairro, cep, cidade, estado}.join(QStringLiteral(" - "));
}

} // namespace vendas
