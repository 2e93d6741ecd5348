/*
 * Reads a stored sale and prepares the values its receipt shows. linhasVenda runs the query, one
 * row per item, and passes the rows to enderecoCliente, which adds the address fields the layouts
 * read. The other methods are independent steps for the caller: replacing the counter customer's
 * name, wording payments and instalments, choosing title and paper, and reading the company's
 * print settings. Missing data mostly yields empty texts or defaults instead of an error.
 */
#include "sales/impressao/ReciboVendaRules.h"

#include "platform/format/DisplayFormat.h"

namespace vendas {

namespace {

// A join partner that may be gone (a deleted product, the item's user, the
// customer's salesperson) still lets the line print.
const char *kConsulta =
    "SELECT V.*, I.ID_PRODUTO, I.DESCRICAO_PROD, I.QUANTIDADE, I.VALOR_UNITARIO, I.DESCONTO_UNITARIO, "
    "I.ACRESCIMO_UNITARIO, I.TOTAL_UNITARIO, I.TIPO, I.ORCAMENTO, I.IMP_INTERNA, I.ID_USUARIO AS ID_USUARIO_ITEM, "
    "F.DESCRICAO AS FORMAPAGAMENTO, "
    "E.RAZAO, E.ENDERECO, E.BAIRRO, E.CIDADE, E.CEP, E.ESTADO, E.TELEFONE1, E.TELEFONE2, E.MENS_VENDA, "
    "P.REFERENCIA, C.NOME_CLI, C.CGCCPF_CLI, C.INSCRI_CLI, C.TELEFO_CLI, U.NOME, FU.NOME_FUNCIONARIO, "
    "UI.NOME AS NOME_USU, C.UTILIZAR_ENT, C.ENDERE_CLI, C.BAIRRO_CLI, C.CIDADE_CLI, C.ESTADO_CLI, C.CEP_CLI, "
    "C.ENDERE_ENT, C.BAIRRO_ENT, C.CIDADE_ENT, C.ESTADO_ENT, C.CEP_ENT "
    "FROM VENDA V "
    "JOIN ITEM_VENDA I ON I.ID_CONTROLE = V.ID_CONTROLE "
    "JOIN FORMA_PAGAMENTO F ON F.COD_PAGAMENTO = V.COD_PAGAMENTO "
    "JOIN CLIENTE C ON C.CODIGO_CLI = V.CODIGO_CLI "
    "JOIN USUARIO U ON U.ID_USUARIO = V.ID_USUARIO "
    "CROSS JOIN (SELECT FIRST 1 RAZAO, ENDERECO, BAIRRO, CIDADE, CEP, ESTADO, TELEFONE1, TELEFONE2, MENS_VENDA "
    "            FROM DADOSEMPRESA) E "
    "LEFT JOIN PRODUTO P ON P.ID_PRODUTO = I.ID_PRODUTO "
    "LEFT JOIN FUNCIONARIO FU ON FU.ID_FUNCIONARIO = C.ID_FUNCIONARIO "
    "LEFT JOIN USUARIO UI ON UI.ID_USUARIO = I.ID_USUARIO "
    "WHERE V.ID_CONTROLE = :NUMERO ";

QString juntar(const QStringList &partes)
{
    return partes.join(QStringLiteral(" - "));
}

} // namespace

QString ReciboVendaRules::consulta(FormaRecibo forma)
{
    // The query text ends in a space, which lets the ORDER BY be appended directly. Formulario
    // sorts by product code and every other form by description.
    return QString::fromLatin1(kConsulta)
        + (forma == FormaRecibo::Formulario ? QStringLiteral("ORDER BY I.ID_PRODUTO")
                                            : QStringLiteral("ORDER BY I.DESCRICAO_PROD"));
}

documento::LinhasImpressao ReciboVendaRules::linhasVenda(fb::Connection &conexao, const QString &numero, FormaRecibo forma)
{
    const std::optional<int> venda = documento::numeroDocumento(numero);
    // A number that cannot be converted gives an empty set without touching the database. A sale
    // without items also comes back empty, because the items are an inner join.
    if (!venda)
        return {};
    documento::LinhasImpressao linhas = documento::LinhasImpressao::ler(conexao, consulta(forma), {{QStringLiteral("NUMERO"), *venda}});
    enderecoCliente(linhas, forma);
    return linhas;
}

void ReciboVendaRules::enderecoCliente(documento::LinhasImpressao &linhas, FormaRecibo forma)
{
    for (int i = 0; i < linhas.rowCount(); ++i) {
        // Only an exact "N" picks the _CLI columns; any other value, an empty one included, picks
        // the _ENT columns.
        const QString sufixo = linhas.texto(i, QStringLiteral("UTILIZAR_ENT")) == QLatin1String("N")
            ? QStringLiteral("_CLI") : QStringLiteral("_ENT");
        // Joins the stem and the suffix, so "ENDERE" with "_CLI" reads ENDERE_CLI. The five stems
        // must exist in the query with both suffixes.
        const auto parte = [&](const char *campo) { return linhas.texto(i, QLatin1String(campo) + sufixo); };
        const QString rua = parte("ENDERE"), bairro = parte("BAIRRO"), cidade = parte("CIDADE"),
                      estado = parte("ESTADO"), cep = parte("CEP");
        linhas.definir(i, QStringLiteral("CEPCLI"), cep);
        linhas.definir(i, QStringLiteral("BAIRROCLI"), bairro);
        linhas.definir(i, QStringLiteral("CIDADECLI"), cidade);
        // Cupom keeps street and state as separate fields. The other forms pack them for one line:
        // "Centro" joins its street, and city, state and code become "Santos - SP - Cep.:
        // 11000-000". Empty parts are not dropped, so their separators remain.
        if (forma == FormaRecibo::Cupom) {
            linhas.definir(i, QStringLiteral("ENDERECOCLI"), rua);
            linhas.definir(i, QStringLiteral("ESTADOCLI"), estado);
        } else {
            linhas.definir(i, QStringLiteral("ENDERECOCLI"), juntar({rua, bairro}));
            linhas.definir(i, QStringLiteral("ESTADOCLI"), juntar({cidade, estado}) + QStringLiteral(" - Cep.: ") + cep);
        }
    }
}

bool ReciboVendaRules::clienteBalcao(const QString &nome)
{
    // Spaces around the name are ignored, but case counts.
    return nome.trimmed() == QLatin1String("CLIENTE BALCAO");
}

void ReciboVendaRules::nomeDigitadoNoBalcao(documento::LinhasImpressao &linhas)
{
    for (int i = 0; i < linhas.rowCount(); ++i) {
        const QString nota = linhas.texto(i, QStringLiteral("NOTA"));
        // The name is replaced on every row of the set, since any row may be the one read; an
        // empty NOTA leaves the registered name.
        if (clienteBalcao(linhas.texto(i, QStringLiteral("NOME_CLI"))) && !nota.isEmpty())
            linhas.definir(i, QStringLiteral("NOME_CLI"), nota);
    }
}

QString ReciboVendaRules::descricaoPagamento(fb::Connection &conexao, const QVariant &codigo)
{
    bool ok = false;
    const qlonglong cod = codigo.toLongLong(&ok);
    // The null test stands beside ok because a null value can convert to 0, which would then be
    // looked up as a real code.
    if (!ok || codigo.isNull())
        return {};
    const documento::LinhasImpressao forma = documento::LinhasImpressao::ler(
        conexao, QStringLiteral("SELECT DESCRICAO FROM FORMA_PAGAMENTO WHERE COD_PAGAMENTO = :COD"),
        {{QStringLiteral("COD"), cod}});
    // An unknown code gives an empty text, which textoPagamento turns into an empty line.
    return forma.vazia() ? QString() : forma.texto(0, QStringLiteral("DESCRICAO"));
}

QString ReciboVendaRules::textoPagamento(const QString &descricao)
{
    // The label is left out with the description, so an unused second payment form does not print
    // a bare "Forma Pag.:".
    return descricao.isEmpty() ? QString() : QStringLiteral("Forma Pag.: ") + descricao;
}

QString ReciboVendaRules::pagamentoFormulario(const QString &primeira, const QString &segunda)
{
    // Here the label stays even when primeira is empty. Two forms give "Forma Pag.: Dinheiro /
    // Cartão"; an empty segunda drops the slash too.
    QString texto = QStringLiteral("Forma Pag.: ") + primeira;
    if (!segunda.isEmpty())
        texto += QStringLiteral(" / ") + segunda;
    return texto;
}

QStringList ReciboVendaRules::linhasParcelas(fb::Connection &conexao, int numero)
{
    const documento::LinhasImpressao parcelas = documento::LinhasImpressao::ler(
        conexao,
        QStringLiteral("SELECT DATA_VENCIMENTO, VALOR FROM CONTA_RECEBER WHERE NUMERO_PEDIDO = :NUMERO "
                       "ORDER BY DATA_VENCIMENTO, NR_DUPLICATA"),
        {{QStringLiteral("NUMERO"), numero}});
    QStringList linhas;
    // Instalments are numbered by their place in due-date order, not by a stored number. The date
    // and the amount go in through one arg call, so neither text is searched for further place
    // marks.
    for (int i = 0; i < parcelas.rowCount(); ++i)
        linhas << QStringLiteral("Parc. %1 : %2 - %3")
                      .arg(i + 1)
                      .arg(qel::fmt::formatDate(parcelas.valor(i, QStringLiteral("DATA_VENCIMENTO")).toDate()),
                           qel::fmt::formatFloat(QStringLiteral("R$ #,0.00"), parcelas.numero(i, QStringLiteral("VALOR"))));
    return linhas;
}

QString ReciboVendaRules::titulo(const QString &status)
{
    // Any status other than this exact word, an empty one included, is titled as an order.
    return status.trimmed() == QStringLiteral("ORÇAMENTO") ? QStringLiteral("ORÇAMENTO") : QStringLiteral("PEDIDO");
}

qel::report::Page ReciboVendaRules::papelFormulario(bool folhaRazao, double margemSuperior)
{
    qel::report::Page page;
    // Without folhaRazao the page keeps the default size of Page.
    if (folhaRazao)
        page = qel::report::Page::custom(214, 142);
    // The side margins of 11 and 13 mm are the ones taken off the sheet in kLargura of the
    // layouts, so they have to change together.
    page.marginLeft = 11;
    // The setting can only add to the 8 mm: 5 gives 13, while -3 still gives 8.
    page.marginTop = 8 + std::max(0.0, margemSuperior);
    page.marginRight = 13;
    page.marginBottom = 14;
    return page;
}

EmpresaRecibo ReciboVendaRules::empresa(fb::Connection &conexao)
{
    const documento::LinhasImpressao linha = documento::LinhasImpressao::ler(
        conexao, QStringLiteral("SELECT FIRST 1 MODELO_FORM_VENDA, COPIA_VENDA, IMAGEM_VENDA FROM DADOSEMPRESA"));
    EmpresaRecibo empresa;
    // With no company row the defaults of EmpresaRecibo are returned.
    if (linha.vazia())
        return empresa;
    empresa.modelo = linha.texto(0, QStringLiteral("MODELO_FORM_VENDA"));
    // An empty or zero count converts to 0 and is raised to 1, so at least one copy is asked for.
    empresa.copias = std::max(1, linha.valor(0, QStringLiteral("COPIA_VENDA")).toInt());
    empresa.imagem = linha.texto(0, QStringLiteral("IMAGEM_VENDA"));
    return empresa;
}

} // namespace vendas
