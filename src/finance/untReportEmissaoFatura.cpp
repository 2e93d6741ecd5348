/*
 * Builds and previews the printed invoice. layout() describes the page in millimetres through
 * empresa() and copia(), which draw the same blocks at a given place and width, so both copies of
 * a bill share one drawing code. The bracketed names in the texts are filled from the columns
 * sql() returns, apart from IMAGEM, which Imprimir() supplies as a report variable. Imprimir()
 * runs the query, stops when it yields no row, and otherwise hands layout and rows to the preview.
 */
#include "finance/untReportEmissaoFatura.h"

#include "data/untDados.h"
#include "finance/FaturaRules.h"
#include "kit/impressao/FonteRelatorio.h"
#include "platform/dataset/ClientDataSet.h"
#include "util/Configuracao.h"

#include <QBuffer>
#include <QImage>

using namespace qel::report;

namespace financeiro {

namespace {

// A4 is 210 mm wide; the left and right margins of 5 mm set in layout() leave these 200.
constexpr double kLargura = 200; // A4 less 5 mm each side
constexpr double kBloco = 27.5;  // the company block
// Must equal the bottom of the last box in copia(): it starts at 83 and is 13 high, so 96.
// layout() places whatever follows a copy by this value.
constexpr double kCopia = 96;    // the bill's boxes

// Sets the font of the report's texts in one place, 8 points unless the caller asks otherwise. The
// element comes back by value, so callers can chain bold(), alignCenter() and the like before
// adding it to a band.
Element texto(double x, double y, double w, double h, const QString &t, double pontos = 8)
{
    Element e = Element::textAt(x, y, w, h, t);
    e.font.family = QStringLiteral("Arial");
    e.font.pointSize = pontos;
    return e;
}

// The picture takes the first 33 mm and the texts share the rest. For w = 200 the text width l is
// 166, and the two lower rows split it 30/30/40 per cent: columns at 0, 49.8 and 99.6 from t. The
// last row ends at 22.5 + 4.5 = 27, just inside the 27.5 of kBloco.
void empresa(Band &b, double x, double y, double w)
{
    b.add(Element::box(x, y, w, kBloco));
    // The name in brackets has to match the variable Imprimir() inserts.
    b.add(Element::picture(x + 1, y + 1, 30, kBloco - 2, QStringLiteral("[IMAGEM]")));
    const double t = x + 33, l = w - 34;
    b.add(texto(t, y + 1, l, 7, QStringLiteral("[NOME_EMPRESA]"), 13).bold());
    b.add(texto(t, y + 8, l, 4.5, QStringLiteral("[END_EMPRESA]")));
    b.add(texto(t, y + 13, l * 0.3 - 1, 4.5, QStringLiteral("Tel.: [TEL_EMP]")));
    b.add(texto(t + l * 0.3, y + 13, l * 0.3 - 1, 4.5, QStringLiteral("Fax.: [FAX_EMP]")));
    b.add(texto(t + l * 0.6, y + 13, l * 0.4, 4.5, QStringLiteral("[CIDADE_EMP]")));
    b.add(texto(t, y + 18, l * 0.3 - 1, 4.5, QStringLiteral("CNPJ : [CNPJ]")));
    b.add(texto(t + l * 0.3, y + 18, l * 0.3 - 1, 4.5, QStringLiteral("INSC.EST.: [INSC_EST]")));
    b.add(texto(t + l * 0.6, y + 18, l * 0.4, 4.5, QStringLiteral("Data da Emissão : [DATA_EMISSAO]")));
    b.add(texto(t, y + 22.5, l, 4.5, QStringLiteral("[EMAIL]")));
}

// The bill's boxes and blocks, `w` wide from (x, y), kCopia high.
void copia(Band &b, double x, double y, double w)
{
    // Three columns with two gaps of 2 mm, hence the 4 taken off. At w = 200 they are 60, 84 and
    // 52 wide; at w = 190, the second copy, 57, 80 and 49. The first two are rounded to whole
    // millimetres and the third takes what is left, so the sum always meets w.
    const double a = std::round(w * 0.3), m = std::round(w * 0.42), c = w - a - m - 4;
    // "FATURA Nº": the fiscal notes and their values side by side.
    b.add(Element::box(x, y, a, 32));
    b.add(texto(x + 1, y + 1, a - 2, 4, QStringLiteral("FATURA Nº")).bold().alignCenter());
    b.add(texto(x + 1, y + 6, a / 2 - 1.5, 4, QStringLiteral("NF Nº")).bold());
    b.add(texto(x + a / 2 + 0.5, y + 6, a / 2 - 1.5, 4, QStringLiteral("VALOR R$")).bold());
    b.add(texto(x + 1, y + 11, a / 2 - 1.5, 20, QStringLiteral("[NOTA_FISCAL]")).wrap(false));
    b.add(texto(x + a / 2 + 0.5, y + 11, a / 2 - 1.5, 20, QStringLiteral("[VALOR_NOTA_FISCAL]")).wrap(false));
    const double bx = x + a + 2, meia = m / 2;
    b.add(Element::box(bx, y, m, 15));
    b.add(texto(bx + 1, y + 1, m - 2, 4, QStringLiteral("FATURA/DUPLICATA")).bold().alignCenter());
    b.add(texto(bx + 1, y + 5.5, meia - 1.5, 4, QStringLiteral("FATURA Nº")));
    b.add(texto(bx + meia + 0.5, y + 5.5, meia - 1.5, 4, QStringLiteral("VALOR R$")));
    b.add(texto(bx + 1, y + 10, meia - 1.5, 4.5, QStringLiteral("[NUMERO_FATURA]")).bold());
    // The part after the bar is the number format, kept with the field name inside the brackets.
    b.add(texto(bx + meia + 0.5, y + 10, meia - 1.5, 4.5, QStringLiteral("[VALOR_FATURA|R$ #,0.00]")).bold());
    b.add(Element::box(bx, y + 17, meia - 1, 15));
    b.add(texto(bx + 1, y + 18, meia - 3, 4, QStringLiteral("DUPLICATA")).bold().alignCenter());
    b.add(texto(bx + 1, y + 22.5, meia - 3, 4, QStringLiteral("Nº ORDEM")));
    // Joins two fields in one text: bill 2 of invoice 120 prints as "120/2".
    b.add(texto(bx + 1, y + 27, meia - 3, 4.5, QStringLiteral("[NUMERO_FATURA]/[ORDEM_FATURA]")).bold());
    b.add(Element::box(bx + meia + 1, y + 17, meia - 1, 15));
    b.add(texto(bx + meia + 2, y + 18, meia - 3, 4, QStringLiteral("VENCIMENTO")).bold().alignCenter());
    b.add(texto(bx + meia + 2, y + 27, meia - 3, 4.5, QStringLiteral("[DATA_FATURA]")).bold().alignCenter());
    const double cx = bx + m + 2;
    b.add(Element::box(cx, y, c, 32));
    b.add(texto(cx + 1, y + 1, c - 2, 8, QStringLiteral("PARA USO DA INSTITUIÇÃO FINANCEIRA"), 7).wrap(false).alignCenter());

    b.add(texto(x, y + 33, w, 4.5,
                QStringLiteral("Desconto de : [PORC_DESCONTO|% #,0.00]   [VALOR_COM_DESCONTO|R$ #,0.00]   até   "
                               "[DATA_COM_DESCONTO]")));
    b.add(texto(x, y + 38, w, 4.5, QStringLiteral("Condições Especiais : [COND_ESPECIAL]")));

    // Draws two rows of address, 5 mm apart. The suffix picks the set of columns: empty gives
    // [ENDERECO], "_COB" gives [ENDERECO_COB], so sql() must return each of the five columns under
    // both names. The state's text comes in as a parameter because its label is written
    // differently in the two blocks.
    const auto endereco = [&](double top, const QString &sufixo, const QString &uf) {
        b.add(texto(x + 1, top, w * 0.6 - 1, 4.5, QStringLiteral("ENDEREÇO : [ENDERECO%1]").arg(sufixo)));
        b.add(texto(x + w * 0.6 + 1, top, w * 0.4 - 2, 4.5, QStringLiteral("BAIRRO: [BAIRRO%1]").arg(sufixo)));
        b.add(texto(x + 1, top + 5, w * 0.5 - 1, 4.5, QStringLiteral("MUNICÍPIO : [CIDADE%1]").arg(sufixo)));
        b.add(texto(x + w * 0.5 + 1, top + 5, w * 0.15 - 1, 4.5, uf.arg(sufixo)));
        b.add(texto(x + w * 0.65 + 1, top + 5, w * 0.35 - 2, 4.5, QStringLiteral("CEP: [CEP%1]").arg(sufixo)));
    };
    b.add(Element::box(x, y + 44, w, 21));
    b.add(texto(x + 1, y + 45, w - 2, 4.5, QStringLiteral("NOME DO SACADO : [NOME_CLI]")).bold());
    endereco(y + 50, QString(), QStringLiteral("UF.: [ESTADO%1]"));
    b.add(texto(x + 1, y + 60, w * 0.5 - 1, 4.5, QStringLiteral("CNPJ/CPF : [CGCCPF_CLI]")));
    b.add(texto(x + w * 0.5 + 1, y + 60, w * 0.5 - 2, 4.5, QStringLiteral("INSC. EST.: [INSCRI_CLI]")));

    b.add(Element::box(x, y + 66, w, 16));
    b.add(texto(x + 1, y + 67, w - 2, 4, QStringLiteral("PRAÇA DE PAGAMENTO")).bold());
    endereco(y + 71.5, QStringLiteral("_COB"), QStringLiteral("UF : [ESTADO%1]"));

    b.add(Element::box(x, y + 83, w, 13));
    b.add(texto(x + 1, y + 84, w - 2, 4, QStringLiteral("VALOR POR EXTENSO")).bold());
    b.add(texto(x + 1, y + 88, w - 2, 7.5, QStringLiteral("[VALOR_EXTENSO]")).wrap(false));
}

} // namespace

// The column names and aliases are the contract with the bracketed names in layout(): renaming one
// here means renaming it there too. The joins are inner, so an invoice gives rows only when it has
// bills, its customer exists and the company table has a row. Without UTILIZAR_COB = 'S' the
// payment place prints "IDEM" and blanks. COALESCE keeps one null part from turning the whole
// concatenated address into null. Ordering by due date first keeps the rows of one date together,
// which the group in layout() relies on.
QString TfrmReportEmissaoFatura::sql()
{
    return QStringLiteral(
        "SELECT F.DATA_EMISSAO, F.NUMERO_FATURA, F.NOTA_FISCAL, F.VALOR_NOTA_FISCAL, I.ORDEM_FATURA, "
        "I.VALOR_FATURA, I.DATA_FATURA, I.PORC_DESCONTO, I.DATA_COM_DESCONTO, I.COND_ESPECIAL, "
        "I.VALOR_COM_DESCONTO, I.VALOR_EXTENSO, C.NOME_CLI, C.CGCCPF_CLI, C.INSCRI_CLI, "
        "C.ENDERE_CLI AS ENDERECO, C.ESTADO_CLI AS ESTADO, C.CEP_CLI AS CEP, C.CIDADE_CLI AS CIDADE, "
        "C.BAIRRO_CLI AS BAIRRO, "
        "CASE WHEN C.UTILIZAR_COB = 'S' THEN C.ENDERE_COB ELSE 'IDEM' END AS ENDERECO_COB, "
        "CASE WHEN C.UTILIZAR_COB = 'S' THEN C.ESTADO_COB ELSE '' END AS ESTADO_COB, "
        "CASE WHEN C.UTILIZAR_COB = 'S' THEN C.CEP_COB ELSE '' END AS CEP_COB, "
        "CASE WHEN C.UTILIZAR_COB = 'S' THEN C.CIDADE_COB ELSE '' END AS CIDADE_COB, "
        "CASE WHEN C.UTILIZAR_COB = 'S' THEN C.BAIRRO_COB ELSE '' END AS BAIRRO_COB, "
        "D.RAZAO AS NOME_EMPRESA, "
        "COALESCE(D.ENDERECO, '') || '-' || COALESCE(D.BAIRRO, '') || '- Cep : ' || COALESCE(D.CEP, '') "
        "AS END_EMPRESA, "
        "COALESCE(D.CIDADE, '') || '-' || COALESCE(D.ESTADO, '') AS CIDADE_EMP, "
        "D.TELEFONE1 AS TEL_EMP, D.FAX AS FAX_EMP, D.CNPJ, D.INSC_EST, D.EMAIL "
        "FROM FATURA F JOIN ITEM_FATURA I ON I.NUMERO_FATURA = F.NUMERO_FATURA "
        "JOIN CLIENTE C ON C.CODIGO_CLI = F.CODIGO_CLI "
        "CROSS JOIN (SELECT FIRST 1 * FROM DADOSEMPRESA) D "
        "WHERE F.NUMERO_FATURA = :NUMERO ORDER BY I.DATA_FATURA, I.ORDEM_FATURA");
}

// Static and free of data, so the report can be built without a database. The heights add up to
// one sheet: 28.5 for the header and 239.5 for the bill make 268 mm, within the 285 that A4 leaves
// between its 6 mm margins. Anything that makes a block taller uses up the 17 mm to spare.
Report TfrmReportEmissaoFatura::layout()
{
    Report r;
    r.title = QStringLiteral("Fatura");
    r.page.paper = PaperSize::A4;
    r.page.marginLeft = r.page.marginRight = 5;
    r.page.marginTop = r.page.marginBottom = 6;
    Band &cabecalho = r.addBand(BandKind::GroupHeader, kBloco + 1, QStringLiteral("Empresa"));
    cabecalho.groupKey = QStringLiteral("[DATA_FATURA]");
    cabecalho.newPageBefore = true;
    empresa(cabecalho, 0, 0, kLargura);

    // The height is given as 0 and set at the end, once y has run past the last element.
    Band &fatura = r.addBand(BandKind::Detail, 0, QStringLiteral("Duplicata"));
    fatura.keepTogether = true;
    copia(fatura, 0, 0, kLargura);
    // From here y is a running position: the dividing line falls at 97.5 and the second copy
    // starts at 99.
    double y = kCopia + 1.5;
    fatura.add(Element::line(0, y, kLargura, y));
    y += 1.5;
    // The second copy leaves the left edge to the turned company name.
    const double x = 10, w = kLargura - x;
    // Kept for the turned company name, which has to span the second copy from its top to the end
    // of the acceptance text.
    const double inicio = y;
    empresa(fatura, x, y, w);
    y += kBloco + 1;
    copia(fatura, x, y, w);
    y += kCopia + 2;
    fatura.add(texto(x, y, 110, 13,
                     QStringLiteral("Reconheço(cemos) a exatidão desta DUPLICATA DE VENDA MERCANTIL na importância "
                                    "acima, que pagarei(emos) à [NOME_EMPRESA] ou à sua ordem, na praça e vencimento "
                                    "indicados."),
                     7)
                   .wrap(false));
    fatura.add(texto(x + 112, y + 1, 38, 4.5, QStringLiteral("Em____/____/20______")));
    fatura.add(texto(x + 112, y + 7, 38, 4.5, QStringLiteral("Data do Aceite")).alignCenter());
    fatura.add(Element::line(x + 152, y + 6, kLargura, y + 6));
    fatura.add(texto(x + 152, y + 7, w - 152, 4.5, QStringLiteral("Assinatura do Sacado")).alignCenter());
    y += 14;
    // As tall as everything drawn since inicio, 239.5 - 99 = 140.5 mm, and 8 wide, which leaves 2
    // mm before the copy at x = 10.
    fatura.add(texto(0, inicio, 8, y - inicio, QStringLiteral("[NOME_EMPRESA]"), 11)
                   .bold()
                   .alignCenter()
                   .middle()
                   .rotated(90));
    fatura.height = y;
    return r;
}

// The number is bound as a parameter after passing through FaturaRules::numero, not written into
// the SQL. An empty result ends the call before the layout or the picture is touched.
bool TfrmReportEmissaoFatura::Imprimir(const QString &numero)
{
    ds::ClientDataSet linhas(Dados->Conexao);
    linhas.setSql(sql());
    linhas.setParam(QStringLiteral("NUMERO"), FaturaRules::numero(numero));
    linhas.open();
    if (linhas.isEmpty())
        return false;
    Report relatorio = layout();
    // The picture is optional: one that cannot be read is left out.
    const QImage imagem = Configuracao::imagem(Chave::ImagensImagemFatura);
    if (!imagem.isNull()) {
        // Whatever format the setting's picture has, it is encoded again as PNG in memory. The
        // variable is set only when the encoding succeeds, so a failure still prints the invoice.
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (imagem.save(&buffer, "PNG"))
            relatorio.variables.insert(QStringLiteral("IMAGEM"), bytes);
    }
    // The rows, this source and the report are locals, and dados keeps just a pointer to the
    // source: they have to outlive the preview's use of them.
    relatorios::FonteDataSet fonte(linhas);
    ReportData dados;
    dados.master = &fonte;
    relatorios::visualizar(relatorio, dados, m_parent);
    return true;
}

} // namespace financeiro
