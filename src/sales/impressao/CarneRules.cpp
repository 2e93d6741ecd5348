/*
 * Turns the receivables of one sale or one service order into the rows and variables a payment
 * booklet prints. The read step fetches instalments, items and company row. The record builders
 * then work on that data alone, with no database access. Both origins' queries return the same
 * column names, so nothing after the read has to know which origin it came from. Instalment
 * numbers come from row position, so the rows must keep the due-date order of the query until the
 * records are built.
 */
#include "sales/impressao/CarneRules.h"

#include "platform/format/Money.h"
#include "util/Extenso.h"
#include "util/untBiblioteca.h"

#include <QDate>

namespace vendas {

namespace {

// Shared by both instalment queries, so each must alias CLIENTE as C. The trailing comma and blank
// are needed because more columns are appended straight after it.
const char *kCliente = "C.NOME_CLI, C.ENDERE_CLI, C.BAIRRO_CLI, C.CIDADE_CLI, C.CGCCPF_CLI, C.INSCRI_CLI, "
                       "C.TELEFO_CLI, C.CELULAR_CLI, C.DATA_ANIV, ";

// Pads to at least two characters and never cuts: 3 gives "03", 12 stays "12" and 100 stays "100".
QString doisDigitos(int n)
{
    return QString::number(n).rightJustified(2, u'0');
}

// Both booklet layouts take their words from here, so the limit of 100 characters holds for both.
// Longer text is cut at that point, even inside a word.
QString extenso(qel::Money valor)
{
    return ValorExtenso(valor).left(100);
}

} // namespace

// Blanks around the text and letter case don't matter, so " os " is a service order. Empty or
// unknown text falls through to a sale without any error.
OrigemCarne origemCarne(const QString &origem)
{
    return origem.trimmed().compare(QLatin1String("OS"), Qt::CaseInsensitive) == 0 ? OrigemCarne::OrdemServico
                                                                                    : OrigemCarne::Venda;
}

// The comparison is case-sensitive, unlike the one in origemCarne: " LASER " selects the laser
// layout, while "laser" selects "Carne.fr3".
bool CarneRules::laser(const QString &configuracao)
{
    return configuracao.trimmed() == QLatin1String("LASER");
}

QString CarneRules::arquivo(bool laser)
{
    return laser ? QStringLiteral("carnelaser.fr3") : QStringLiteral("Carne.fr3");
}

// The aliases give the order's columns the sale's names (NUM_OS becomes NUMERO_PEDIDO, TOTAL
// becomes TOTAL_VENDA), and the record builders look the columns up by those names. The customer
// is the one on the receivable. Both joins are inner, so a receivable without its document or
// customer row is left out.
QString CarneRules::consultaParcelas(OrigemCarne origem)
{
    // A service order's receivables carry its number in NUM_OS: its booklet
    // reads the order, never a sale that happens to have the same number.
    if (origem == OrigemCarne::OrdemServico)
        return QStringLiteral("SELECT R.NUM_OS AS NUMERO_PEDIDO, ") + QLatin1String(kCliente)
            + QStringLiteral("CAST(O.DATAEMISSAO AS DATE) AS DATA, O.ID_USUARIO, O.TOTAL AS TOTAL_VENDA, "
                             "R.DOCUMENTO, R.DATA_VENCIMENTO, R.VALOR "
                             "FROM CONTA_RECEBER R JOIN ORDESERV O ON O.NUMOS = R.NUM_OS "
                             "JOIN CLIENTE C ON C.CODIGO_CLI = R.CODIGO_CLI "
                             "WHERE R.NUM_OS = :NUMERO ORDER BY R.DATA_VENCIMENTO, R.NR_DUPLICATA");
    // NR_DUPLICATA settles the order of instalments due on the same day. Without it their printed
    // numbers could change from one run to the next.
    return QStringLiteral("SELECT R.NUMERO_PEDIDO, ") + QLatin1String(kCliente)
        + QStringLiteral("V.DATA, V.ID_USUARIO, V.TOTAL_VENDA, R.DOCUMENTO, R.DATA_VENCIMENTO, R.VALOR "
                         "FROM CONTA_RECEBER R JOIN VENDA V ON V.ID_CONTROLE = R.NUMERO_PEDIDO "
                         "JOIN CLIENTE C ON C.CODIGO_CLI = R.CODIGO_CLI "
                         "WHERE R.NUMERO_PEDIDO = :NUMERO ORDER BY R.DATA_VENCIMENTO, R.NR_DUPLICATA");
}

// Order items are renamed to the columns of ITEM_VENDA, which variaveisItens reads. A column added
// to one branch is needed in the other too.
QString CarneRules::consultaItens(OrigemCarne origem)
{
    if (origem == OrigemCarne::OrdemServico)
        return QStringLiteral("SELECT PRODUTO AS ID_PRODUTO, DESCPRODUTO AS DESCRICAO_PROD, QUANT AS QUANTIDADE, "
                              "VALOR AS VALOR_UNITARIO, TOTAL AS TOTAL_UNITARIO FROM ITENSERV "
                              "WHERE NUMOS = :NUMERO ORDER BY DESCPRODUTO, ORDEM");
    return QStringLiteral("SELECT ID_PRODUTO, DESCRICAO_PROD, QUANTIDADE, VALOR_UNITARIO, TOTAL_UNITARIO "
                          "FROM ITEM_VENDA WHERE ID_CONTROLE = :NUMERO ORDER BY DESCRICAO_PROD");
}

// The fields are filled in stages, and an early return leaves the later ones empty. Callers can
// test parcelas first: when it is empty, no items and no company were read either.
FonteCarne CarneRules::ler(fb::Connection &conexao, const QString &numero, OrigemCarne origem)
{
    FonteCarne fonte;
    const std::optional<int> documento = documento::numeroDocumento(numero);
    if (!documento)
        return fonte;
    // One parameter set serves both queries, so each must name its placeholder :NUMERO.
    const QVariantHash parametros{{QStringLiteral("NUMERO"), *documento}};
    fonte.parcelas = documento::LinhasImpressao::ler(conexao, consultaParcelas(origem), parametros);
    if (fonte.parcelas.vazia())
        return fonte;
    fonte.itens = documento::LinhasImpressao::ler(conexao, consultaItens(origem), parametros);
    const documento::LinhasImpressao empresa = documento::LinhasImpressao::ler(
        conexao, QStringLiteral("SELECT FIRST 1 RAZAO, CNPJ, INSC_EST, CIDADE FROM DADOSEMPRESA"));
    // With no company row the optional stays unset, which differs from a company whose texts are
    // blank. Check it before passing the value to registrosLaser, which takes a plain
    // EmpresaCarne.
    if (!empresa.vazia())
        fonte.empresa = EmpresaCarne{empresa.texto(0, QStringLiteral("RAZAO")), empresa.texto(0, QStringLiteral("CNPJ")),
                                     empresa.texto(0, QStringLiteral("INSC_EST")),
                                     empresa.texto(0, QStringLiteral("CIDADE"))};
    return fonte;
}

// Works on a copy and adds fields to it, so the caller's rows stay unchanged and the query's own
// columns remain available to the layout.
documento::LinhasImpressao CarneRules::registrosCarne(const documento::LinhasImpressao &parcelas)
{
    documento::LinhasImpressao rows = parcelas;
    if (rows.vazia())
        return rows;
    // Each row repeats the date of the same sale or order, so the first row is enough.
    const QDate venda = rows.valor(0, QStringLiteral("DATA")).toDate();
    for (int i = 0; i < rows.rowCount(); ++i) {
        const QDate vencimento = rows.valor(i, QStringLiteral("DATA_VENCIMENTO")).toDate();
        // A due date of 7 March gives DIA_MES "07/03" and DIA 7. A missing due date gives empty
        // text and null values, not a made-up day or year.
        rows.definir(i, QStringLiteral("DIA_MES"), vencimento.isValid() ? vencimento.toString(QStringLiteral("dd/MM")) : QString());
        rows.definir(i, QStringLiteral("DIA"), vencimento.isValid() ? QVariant(vencimento.day()) : QVariant());
        rows.definir(i, QStringLiteral("ANO"), vencimento.isValid() ? QVariant(vencimento.year()) : QVariant());
        rows.definir(i, QStringLiteral("PARCELA"), doisDigitos(i + 1));
        rows.definir(i, QStringLiteral("MES"), NomeMes(venda.month(), false));
        // These words spell the document's whole total, so they are the same on each row. They
        // don't spell the instalment's own VALOR.
        rows.definir(i, QStringLiteral("VALOR_EXTENSO"),
                     extenso(qel::Money::fromDouble(rows.numero(i, QStringLiteral("TOTAL_VENDA")))));
    }
    return rows;
}

// Five instalments give two records: the first fills slots 1 to 4, and the second fills only slot
// 1, with its other slots never assigned.
documento::LinhasImpressao CarneRules::registrosLaser(const documento::LinhasImpressao &parcelas, const EmpresaCarne &empresa)
{
    // Six numbered fields for each of four slots plus 17 common ones make 41 names. They are fixed
    // before the check for no instalments, so an empty result is built with the same fields.
    QStringList campos;
    for (int slot = 1; slot <= 4; ++slot)
        for (const char *prefixo : {"NOME_CLI", "DATA", "PARCELA", "VALOR_PARCELA", "VENCIMENTO", "COD_VENDA"})
            campos << QLatin1String(prefixo) + QString::number(slot);
    campos << QStringList{QStringLiteral("DIA"), QStringLiteral("MES"), QStringLiteral("ANO"),
                          QStringLiteral("VALOR_TOTAL"), QStringLiteral("NOME_EMPRESA"), QStringLiteral("CNPJ_EMPRESA"),
                          QStringLiteral("INCRI_EMPRESA"), QStringLiteral("CIDADE"), QStringLiteral("VALOR_EXTENSO"),
                          QStringLiteral("ENDERE_CLI"), QStringLiteral("BAIRRO_CLI"), QStringLiteral("CIDADE_CLI"),
                          QStringLiteral("CGCCPF_CLI"), QStringLiteral("INSCRI_CLI"), QStringLiteral("DATA_EMISSAO"),
                          QStringLiteral("DATA_ANIV"), QStringLiteral("VENCIMENTO")};
    documento::LinhasImpressao registros(campos);
    if (parcelas.vazia())
        return registros;

    // The sum needs its own pass because the first record already shows the full total. Each
    // instalment is rounded before adding: three of 10.004 give 30.00, whereas rounding their sum
    // would give 30.01.
    qel::Money total;
    for (int i = 0; i < parcelas.rowCount(); ++i)
        total += qel::Money::fromDouble(Arredondar(parcelas.numero(i, QStringLiteral("VALOR")), 2));
    const QDate venda = parcelas.valor(0, QStringLiteral("DATA")).toDate();

    // Starts one below the first index. Instalment 1 always falls in slot 1, which raises it to 0
    // before any field is written.
    int registro = -1;
    for (int k = 1; k <= parcelas.rowCount(); ++k) {
        const int i = k - 1;
        // k = 4 gives slot 4 and k = 5 gives slot 1 again, which opens the next record.
        const int slot = (k - 1) % 4 + 1;
        if (slot == 1) {
            registros.acrescentar({});
            ++registro;
        }
        const QString s = QString::number(slot);
        const auto slotField = [&](const char *prefixo, const QVariant &valor) {
            registros.definir(registro, QLatin1String(prefixo) + s, valor);
        };
        // Written again for each instalment in the record, so the last one wins. With six
        // instalments, the second record's unnumbered VENCIMENTO is the sixth's, while VENCIMENTO1
        // and VENCIMENTO2 keep the fifth's and sixth's.
        const auto comum = [&](const char *campo, const QVariant &valor) {
            registros.definir(registro, QLatin1String(campo), valor);
        };
        const auto t = [&](const char *campo) { return parcelas.texto(i, QLatin1String(campo)); };
        slotField("NOME_CLI", t("NOME_CLI"));
        slotField("DATA", venda);
        slotField("PARCELA", doisDigitos(k));
        slotField("VALOR_PARCELA", parcelas.numero(i, QStringLiteral("VALOR")));
        slotField("VENCIMENTO", parcelas.valor(i, QStringLiteral("DATA_VENCIMENTO")));
        slotField("COD_VENDA", parcelas.valor(i, QStringLiteral("NUMERO_PEDIDO")));
        // DIA, MES and ANO all come from the sale date here, with DIA and ANO as text. In
        // registrosCarne, DIA and ANO are numbers taken from the due date.
        comum("DIA", venda.isValid() ? doisDigitos(venda.day()) : QString());
        comum("MES", NomeMes(venda.month(), false));
        comum("ANO", venda.isValid() ? QString::number(venda.year()) : QString());
        comum("VALOR_TOTAL", total.toDouble());
        comum("NOME_EMPRESA", empresa.razao);
        comum("CNPJ_EMPRESA", empresa.cnpj);
        comum("INCRI_EMPRESA", empresa.inscricao);
        comum("CIDADE", empresa.cidade);
        // The note's words spell the amount its figures show.
        comum("VALOR_EXTENSO", extenso(total));
        comum("ENDERE_CLI", t("ENDERE_CLI"));
        comum("BAIRRO_CLI", t("BAIRRO_CLI"));
        comum("CIDADE_CLI", t("CIDADE_CLI"));
        comum("CGCCPF_CLI", t("CGCCPF_CLI"));
        comum("INSCRI_CLI", t("INSCRI_CLI"));
        comum("DATA_EMISSAO", venda);
        comum("DATA_ANIV", parcelas.valor(i, QStringLiteral("DATA_ANIV")));
        comum("VENCIMENTO", parcelas.valor(i, QStringLiteral("DATA_VENCIMENTO")));
    }
    return registros;
}

// Names are numbered from 1 while rows count from 0, so var_codigo1 is row 0.
QVariantHash CarneRules::variaveisItens(const documento::LinhasImpressao &itens)
{
    QVariantHash variaveis;
    const int linhas = std::max(kLinhasItens, itens.rowCount());
    for (int n = 1; n <= linhas; ++n) {
        const int i = n - 1;
        // Guards each read below, so a padding line never asks for a row past the last item.
        const bool item = i < itens.rowCount();
        const QString sufixo = QString::number(n);
        variaveis.insert(QStringLiteral("var_codigo") + sufixo, item ? itens.texto(i, QStringLiteral("ID_PRODUTO")) : QString());
        variaveis.insert(QStringLiteral("var_descricao") + sufixo,
                         item ? itens.texto(i, QStringLiteral("DESCRICAO_PROD")) : QString());
        variaveis.insert(QStringLiteral("var_quantidade") + sufixo, item ? itens.numero(i, QStringLiteral("QUANTIDADE")) : 0.0);
        variaveis.insert(QStringLiteral("var_unitario") + sufixo,
                         item ? itens.numero(i, QStringLiteral("VALOR_UNITARIO")) : 0.0);
        variaveis.insert(QStringLiteral("var_total") + sufixo, item ? itens.numero(i, QStringLiteral("TOTAL_UNITARIO")) : 0.0);
    }
    return variaveis;
}

} // namespace vendas
