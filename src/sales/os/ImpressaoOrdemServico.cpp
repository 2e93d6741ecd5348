/*
 * Prints a stored service order: reads it from the database, picks a template, binds the data to
 * it and opens the preview. lerOrdemServico fills a DadosOrdemServico with the header row and the
 * lines split by kind, and prepararOrdemServico hands pointers to those lists to the report. The
 * data must therefore stay alive and in place until the report is done with. ImprimirOrdemServico
 * runs these steps in order, while EditarRelatorioOrdemServico needs only the company's template
 * choice and reads no order.
 */
#include "sales/os/ImpressaoOrdemServico.h"

#include "data/untDados.h"
#include "kit/impressao/FonteRelatorio.h"
#include "kit/impressao/ModelosRelatorio.h"
#include "platform/widgets/Messages.h"

#include <QWidget>

namespace vendas {

namespace {

// Every join is an outer one: an order without customer, vehicle or payment
// form still has its row. The company columns come from one row.
const char *kCabecalho =
    "SELECT O.NUMOS, O.DATAEMISSAO, O.TOTAL, O.ODOMETRO, O.OBSERVACAO, O.DESCONTO, O.DATAENTREGA, O.LOCOMOCAO, "
    "O.KM_LOCOMOCAO, O.VALOR_LOCOMOCAO, O.SERVICO, O.VALPAGO, O.RESPONSAVEL, O.DESCSERV, "
    "F.DESCRICAO AS FORMA_PAGAMENTO, "
    "C.NOME_CLI, C.ENDERE_CLI, C.BAIRRO_CLI, C.CIDADE_CLI, C.ESTADO_CLI, C.CEP_CLI, C.CGCCPF_CLI, C.INSCRI_CLI, "
    "C.TELEFO_CLI, C.FAX_CLI, C.CELULAR_CLI, C.CONTATO_CLI, C.OBS AS OBS_CLI, "
    "V.KM, V.MODELO, V.PLACA, V.MARCA, V.COR, V.ANOFAB, V.RENAVAN, V.CHASSI, V.DESCRICAO, "
    "VE.DESCRICAO AS NOME_VEICULO_EMPRESA, "
    "E.IMAGEM_OS, E.MODELO_FORM_OS, E.FANTASIA, E.TELEFONE1, E.TELEFONE2, E.ENDERECO, E.BAIRRO, E.CIDADE, "
    "E.ESTADO, E.CEP, E.CNPJ, E.INSC_EST, E.EMAIL, E.SITE "
    "FROM ORDESERV O "
    "LEFT JOIN FORMA_PAGAMENTO F ON F.COD_PAGAMENTO = O.PAGAMENTO "
    "LEFT JOIN CLIENTE C ON C.CODIGO_CLI = O.CLIENTE "
    "LEFT JOIN VEICULO V ON V.CHAVE = O.ID_VEICULO "
    "LEFT JOIN VEICULO_EMPRESA VE ON VE.CHAVE = O.ID_VEICULO_EMPRESA "
    "LEFT JOIN (SELECT FIRST 1 IMAGEM_OS, MODELO_FORM_OS, FANTASIA, TELEFONE1, TELEFONE2, ENDERECO, BAIRRO, CIDADE, "
    "ESTADO, CEP, CNPJ, INSC_EST, EMAIL, SITE FROM DADOSEMPRESA) E ON 1 = 1 "
    "WHERE O.NUMOS = :NUMOS";

// The three kinds in one reading, split afterwards.
const char *kLinhas =
    "SELECT I.DESCPRODUTO, I.REFERENCIA, I.QUANT, I.VALOR, I.TOTAL AS TOTAL_ITEM, I.TIPO, I.UNIDADE, I.NUMOS, "
    "I.PRODUTO, U.NOME AS NOME_USUARIO FROM ITENSERV I LEFT JOIN USUARIO U ON U.ID_USUARIO = I.ID_USUARIO "
    "WHERE I.NUMOS = :NUMOS ORDER BY I.ORDEM, I.CHAVE";

// Binary blobs holding text (the observations, the picture's path) as the
// texts a template prints.
void blobComoTexto(documento::LinhasImpressao &linhas, const QString &campo)
{
    // Only values that arrive as QByteArray are converted, byte for byte as Latin-1; NULLs and
    // values that are already text stay as they are.
    for (int i = 0; i < linhas.rowCount(); ++i) {
        const QVariant v = linhas.valor(i, campo);
        if (v.typeId() == QMetaType::QByteArray)
            linhas.definir(i, campo, QString::fromLatin1(v.toByteArray()));
    }
}

// Used by the designer, which has no order at hand to take MODELO_FORM_OS from. Without a company
// row it gives an empty string, which arquivoOrdemServico maps to "OrdemServico.fr3".
QString modeloDaEmpresa(fb::Connection &conexao)
{
    const documento::LinhasImpressao empresa =
        documento::LinhasImpressao::ler(conexao, QStringLiteral("SELECT FIRST 1 MODELO_FORM_OS FROM DADOSEMPRESA"));
    return empresa.vazia() ? QString() : empresa.texto(0, QStringLiteral("MODELO_FORM_OS"));
}

} // namespace

QString arquivoOrdemServico(const QString &modeloFormOS)
{
    // The comparison is exact: "1" chooses the second layout, while "01", "2" and an empty value
    // all choose the first.
    return modeloFormOS == QLatin1String("1") ? QStringLiteral("OrdemServico2.fr3") : QStringLiteral("OrdemServico.fr3");
}

DadosOrdemServico lerOrdemServico(fb::Connection &conexao, const QString &numero)
{
    DadosOrdemServico dados;
    const std::optional<int> numos = documento::numeroDocumento(numero);
    // The same parameters serve both queries. An invalid number is bound as NULL, and since NUMOS
    // = NULL is never true, header and lines both come back without rows.
    const QVariantHash parametros{{QStringLiteral("NUMOS"), numos ? QVariant(*numos) : QVariant()}};
    // A number that is no order still gets the datasets' columns (an empty printout).
    dados.cabecalho = documento::LinhasImpressao::ler(conexao, QLatin1String(kCabecalho), parametros);
    // The conversion has to come before IMAGEM_OS is read as text below, so that dados.imagem
    // receives the converted path.
    blobComoTexto(dados.cabecalho, QStringLiteral("OBSERVACAO"));
    blobComoTexto(dados.cabecalho, QStringLiteral("IMAGEM_OS"));
    if (!dados.cabecalho.vazia())
        dados.imagem = dados.cabecalho.texto(0, QStringLiteral("IMAGEM_OS"));

    const documento::LinhasImpressao linhas = documento::LinhasImpressao::ler(conexao, QLatin1String(kLinhas), parametros);
    // All three lists start with the column names of the full reading. The rows appended below
    // must therefore carry every column in that same order, and a kind without lines still offers
    // its fields to the template.
    dados.produtos = dados.servicos = dados.terceiros = documento::LinhasImpressao(linhas.fieldNames());
    const int tipo = linhas.fieldIndex(QStringLiteral("TIPO"));
    // Rows are handed out in reading order, so each list keeps the ORDEM sequence. For example,
    // the kinds P, S, P, A give two products, one service and one outsourced service. A row with
    // another TIPO goes into none of the lists.
    for (int i = 0; i < linhas.rowCount(); ++i) {
        QVariantList valores;
        for (int c = 0; c < linhas.fieldNames().size(); ++c)
            valores << linhas.value(i, c);
        const QString t = documento::textoValor(linhas.value(i, tipo));
        if (t == QLatin1String("P"))
            dados.produtos.acrescentar(valores);
        else if (t == QLatin1String("S"))
            dados.servicos.acrescentar(valores);
        else if (t == QLatin1String("A"))
            dados.terceiros.acrescentar(valores);
    }
    return dados;
}

std::unique_ptr<qel::report::TemplateReport> prepararOrdemServico(const DadosOrdemServico &dados, QString *mensagem)
{
    // Without a header row the template name falls back to the one for an empty MODELO_FORM_OS, so
    // an empty printout can still be laid out.
    const QString modelo = dados.cabecalho.vazia() ? QString() : dados.cabecalho.texto(0, QStringLiteral("MODELO_FORM_OS"));
    auto relatorio = modelos::carregar(arquivoOrdemServico(modelo), mensagem);
    // The dataset names are the ones the template refers to; renaming one here breaks its link
    // with the .fr3 files. The report receives addresses, not copies.
    relatorio->addDataset(QStringLiteral("frxDBCabecalho"), &dados.cabecalho);
    relatorio->addDataset(QStringLiteral("frxDBProduto"), &dados.produtos);
    relatorio->addDataset(QStringLiteral("frxDBServico"), &dados.servicos);
    relatorio->addDataset(QStringLiteral("frxDBDTerceiro"), &dados.terceiros);
    // The handler captures its own copy of the path, so for this value it does not depend on
    // dados.
    const QString imagem = dados.imagem;
    // Answers just the variable IMAGEM, in upper or lower case; for other names it returns nullopt
    // to say that it has no value.
    relatorio->setValueRequest([imagem](const QString &nome) -> std::optional<QVariant> {
        if (nome.compare(QLatin1String("IMAGEM"), Qt::CaseInsensitive) == 0)
            return imagem;
        return std::nullopt;
    });
    return relatorio;
}

void ImprimirOrdemServico(QWidget *parent, const QString &numero)
{
    // Declared before the report on purpose: locals are destroyed in reverse order, so the report
    // that points into dados goes first.
    const DadosOrdemServico dados = lerOrdemServico(Dados->Conexao, numero);
    QString mensagem;
    const auto relatorio = prepararOrdemServico(dados, &mensagem);
    // A template message is only a warning; the printout goes on with the layout that was loaded.
    if (!mensagem.isEmpty())
        qel::msg::warning(mensagem, parent);
    const auto preparado = relatorio->prepare();
    relatorios::visualizar(preparado->report, preparado->data, parent);
}

void EditarRelatorioOrdemServico(QWidget *parent)
{
    // Opens the template for the company's current choice, whichever order was printed last.
    modelos::editar(arquivoOrdemServico(modeloDaEmpresa(Dados->Conexao)), parent);
}

} // namespace vendas
