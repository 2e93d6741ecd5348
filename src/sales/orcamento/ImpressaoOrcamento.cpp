/*
 * Reads a quote or order as flat rows and turns quotes into plain lines for a port, a line
 * document for a text printer, or a page layout. Each row is one item with the quote's and the
 * company's columns repeated on it. The text versions therefore take headings and totals from row
 * 0 and loop over the rows for the items, counting on at least one row being there. The page
 * layout holds only field names, which are filled when the report runs over the rows.
 */
#include "sales/orcamento/ImpressaoOrcamento.h"

#include "platform/format/DisplayFormat.h"
#include "platform/format/FormatSpec.h"
#include "platform/report/Elementos.h"
#include "util/untBiblioteca.h"

using qel::fmt::formatSpec;
using namespace qel::report;

namespace vendas {

namespace {

// The company columns come from one row, however many the table holds, and a
// quote prints also without one.
const char *kEmpresaOrcamento = "LEFT JOIN (SELECT FIRST 1 RAZAO, VALIDADE_ORCAMENTO, ENDERECO, CEP, CIDADE, ESTADO, "
                                "BAIRRO, TELEFONE1 FROM DADOSEMPRESA) E ON 1 = 1 ";

// The SQL must contain the parameter :NUMERO, to which the parsed number is bound. A text that is
// no number gives empty rows without a query.
documento::LinhasImpressao lerPorNumero(fb::Connection &conexao, const QString &sql, const QString &numero)
{
    const std::optional<int> id = documento::numeroDocumento(numero);
    if (!id)
        return {};
    return documento::LinhasImpressao::ler(conexao, sql, {{QStringLiteral("NUMERO"), *id}});
}

QString traco(int n, QChar c = u'-')
{
    return QString(n, c);
}

QString data(const documento::LinhasImpressao &l)
{
    return qel::fmt::formatDate(l.valor(0, QStringLiteral("DATA_ORCAMENTO")).toDate());
}

// The label is decoded as UTF-8 because one caller passes it with a "ç"; as Latin-1 that letter
// would print as two wrong ones.
QString numeroEData(const documento::LinhasImpressao &l, const char *rotulo)
{
    return QString::fromUtf8(rotulo) + ZerosEsquerda(l.texto(0, QStringLiteral("ID_ORCAMENTO")), 5)
        + QStringLiteral("    Data : ") + data(l);
}

// The separators are fixed, so an empty column still leaves its " - " in the line.
QString cidade(const documento::LinhasImpressao &l)
{
    return l.texto(0, QStringLiteral("CEP")) + QStringLiteral(" - ") + l.texto(0, QStringLiteral("CIDADE"))
        + QStringLiteral(" - ") + l.texto(0, QStringLiteral("ESTADO"));
}

// The description as stored: its line breaks are printed as they are.
QString descricao(const documento::LinhasImpressao &l, int linha)
{
    // The column may arrive as raw bytes or as text. Bytes are decoded as Latin-1 here, since
    // QVariant's own conversion would read them as UTF-8 and spoil accented letters.
    const QVariant v = l.valor(linha, QStringLiteral("DESCRICAO_PROD"));
    return v.typeId() == QMetaType::QByteArray ? QString::fromLatin1(v.toByteArray()) : v.toString();
}

} // namespace

documento::LinhasImpressao lerOrcamento(fb::Connection &conexao, const QString &numero, OrdemOrcamento ordem)
{
    // Firebird orders a text blob by where it is stored, not by its text: in
    // practice the items come in the order they were written.
    const QString ordenacao = ordem == OrdemOrcamento::Texto ? QStringLiteral("I.DESCRICAO_PRODUTO")
                                                             : QStringLiteral("I.DESCRICAO_PROD");
    // The inner join on the items means a quote without items gives no rows at all, whereas the
    // company's left join never drops one. Both O.* and I.* carry ID_ORCAMENTO, but the join makes
    // the two equal, so it does not matter which one a reader gets.
    return lerPorNumero(conexao,
                        QStringLiteral("SELECT O.*, I.*, E.RAZAO, E.VALIDADE_ORCAMENTO, E.ENDERECO, E.CEP, E.CIDADE, "
                                       "E.ESTADO, E.BAIRRO, E.TELEFONE1 FROM ORCAMENTO O "
                                       "JOIN ITEM_ORCAMENTO I ON I.ID_ORCAMENTO = O.ID_ORCAMENTO ")
                            + QLatin1String(kEmpresaOrcamento)
                            + QStringLiteral("WHERE O.ID_ORCAMENTO = :NUMERO ORDER BY ") + ordenacao,
                        numero);
}

documento::LinhasImpressao lerPedido(fb::Connection &conexao, const QString &numero)
{
    // A TIPO_ORCAMENTO of 'P' gives PED "X" and ORCA empty, 'O' the reverse, and any other value
    // or null leaves both empty. The casts to VARCHAR keep the empty mark truly empty; a CHAR(1)
    // would be padded to a blank.
    return lerPorNumero(
        conexao,
        QStringLiteral("SELECT O.*, I.*, E.VALIDADE_ORCAMENTO, E.RAZAO, "
                       "IIF(O.TIPO_ORCAMENTO = 'P', CAST('X' AS VARCHAR(1)), CAST('' AS VARCHAR(1))) AS PED, "
                       "IIF(O.TIPO_ORCAMENTO = 'O', CAST('X' AS VARCHAR(1)), CAST('' AS VARCHAR(1))) AS ORCA "
                       "FROM ORCAMENTO O JOIN ITEM_ORCAMENTO I ON I.ID_ORCAMENTO = O.ID_ORCAMENTO ")
            + QLatin1String(kEmpresaOrcamento)
            + QStringLiteral("WHERE O.ID_ORCAMENTO = :NUMERO ORDER BY I.DESCRICAO_PROD"),
        numero);
}

// Works on the rows in place, so it belongs between reading them and handing them to the report.
// Rows meant for the port must not pass through here, as their line breaks would change.
void quebrasParaPagina(documento::LinhasImpressao &linhas)
{
    for (int i = 0; i < linhas.rowCount(); ++i)
        for (const char *campo : {"DESCRICAO_PROD", "MENS_ORCAMENTO"}) {
            const QString nome = QLatin1String(campo);
            // Not every query delivers both columns, so a missing one is skipped; a null stays
            // null instead of becoming an empty text.
            if (linhas.fieldIndex(nome) < 0 || linhas.valor(i, nome).isNull())
                continue;
            QString texto = linhas.valor(i, nome).typeId() == QMetaType::QByteArray
                ? QString::fromLatin1(linhas.valor(i, nome).toByteArray())
                : linhas.valor(i, nome).toString();
            // The pair is replaced before the single CR. The other way round, CR LF would become
            // two LF and print an empty line. "A\r\nB\rC" becomes "A\nB\nC".
            texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
            // From here on the field holds text even if it came as bytes; descricao copes with
            // both.
            linhas.definir(i, nome, texto);
        }
}

documento::LinhasImpressao lerEmpresa(fb::Connection &conexao)
{
    return documento::LinhasImpressao::ler(conexao, QStringLiteral("SELECT FIRST 1 * FROM DADOSEMPRESA"));
}

// Lays the quote out for a width of 48 characters, the length of the rules. Every entry is one
// printed line, and empty entries are blank lines.
QStringList linhasOrcamentoPorta(const documento::LinhasImpressao &l)
{
    const auto t = [&](const char *campo) { return l.texto(0, QLatin1String(campo)); };
    QStringList out;
    out << QStringLiteral("                    ORCAMENTO               ") << QString() << t("RAZAO") << QString()
        << t("ENDERECO") << cidade(l) << t("TELEFONE1") << traco(48) << numeroEData(l, "N. Orcamento : ")
        << QStringLiteral("Cliente : ") + t("NOME_CLIENTE") << traco(48, u'=')
        << QStringLiteral("Descricao do Produto            Medida          ")
        << QStringLiteral("                    Unitario    Qtd.    Tot.Item") << traco(48);
    // Each item takes two lines: description and measure, then the figures. The measure starts
    // after 32 characters, under its heading.
    for (int i = 0; i < l.rowCount(); ++i) {
        out << AlinharEsquerda(descricao(l, i), 32) + AlinharEsquerda(l.texto(i, QStringLiteral("DESC_MEDIDA")), 30);
        // The parts add up to the full line: 16 blanks + 12 + 8 + 12 = 48. Changing one width
        // means taking the difference from another and moving the heading above.
        out << QString(16, u' ')
                + AlinharDireita(formatSpec(QStringLiteral("%7.2m"), l.numero(i, QStringLiteral("VALOR_UNITARIO"))), 12)
                + AlinharDireita(formatSpec(QStringLiteral("%4.3n"), l.numero(i, QStringLiteral("QUANTIDADE"))), 8)
                + AlinharDireita(formatSpec(QStringLiteral("%7.2m"), l.numero(i, QStringLiteral("TOTAL_UNITARIO"))), 12);
    }
    // The rows can be counted as items because the query returns one row for each.
    out << traco(48) << QStringLiteral("Total de Itens => ") + AlinharEsquerda(QString::number(l.rowCount()), 10);
    // The discount line appears only for a value above zero. Discount and total are the quote's
    // own columns, not sums of the items printed above.
    const double desconto = l.numero(0, QStringLiteral("DESCONTO_ORCAMENTO"));
    if (desconto > 0)
        out << QStringLiteral("Desconto       => ") + AlinharDireita(formatSpec(QStringLiteral("%7.2m"), desconto), 12);
    out << QStringLiteral("Valor Total    => ")
            + AlinharDireita(formatSpec(QStringLiteral("%7.2m"), l.numero(0, QStringLiteral("TOTAL_ORCAMENTO"))), 12)
        << QString() << QStringLiteral("Validade Orç.: ") + t("VALIDADE_ORCAMENTO") << QString() << QString()
        << QString() << QStringLiteral("  ") + traco(44) + QStringLiteral("  ")
        << QStringLiteral("                Assinatura                      ");
    // This list has no page eject, so empty lines move the paper on past the signature.
    for (int i = 0; i < 8; ++i)
        out << QString();
    return out;
}

// The same content for a width of 50 characters, built by drawing calls. Printing does not end a
// line by itself, so the small helpers pair each text with a line feed.
qel::textprint::LineDocument documentoOrcamento(const documento::LinhasImpressao &l)
{
    const auto t = [&](const char *campo) { return l.texto(0, QLatin1String(campo)); };
    qel::textprint::LineDocument doc;
    const auto linha = [&](const QString &texto) {
        doc.print(0, texto);
        doc.newLine();
    };
    const auto centrada = [&](const QString &texto, bool negrito = false) {
        doc.printCentred(texto, negrito);
        doc.newLine();
    };
    // Feeding two lines leaves one blank line below the rule.
    const auto regua = [&] {
        doc.printRun(0, u'-', 50, true);
        doc.newLine(2);
    };
    centrada(QStringLiteral("ORCAMENTO "), true);
    centrada(t("RAZAO"));
    centrada(cidade(l));
    centrada(t("TELEFONE1"));
    doc.printCentred(traco(50), true);
    doc.newLine(2);
    linha(numeroEData(l, "N. Orçamento : "));
    regua();
    linha(QStringLiteral("Cliente : ") + t("NOME_CLIENTE"));
    linha(traco(50, u'='));
    linha(QStringLiteral("Descrição do Produto                        Medida"));
    linha(QStringLiteral("       Unitário     Qtd.    Tot.Item").rightJustified(50, u' '));
    regua();
    for (int i = 0; i < l.rowCount(); ++i) {
        // The description is cut to 27 characters and set in 30, which leaves a gap of at least
        // three before the measure; its 20 characters end at column 50.
        linha(AlinharEsquerda(descricao(l, i).left(27), 30)
              + AlinharDireita(l.texto(i, QStringLiteral("DESC_MEDIDA")).left(20), 20) + QString(10, u' '));
        // The figures end at the same column as the measure: 21 + 8 + 4 + 5 + 4 + 8 = 50, as long
        // as each value fits its width. Quantities show two decimals here and three on the port.
        linha(QString(21, u' ') + formatSpec(QStringLiteral("%8.2n"), l.numero(i, QStringLiteral("VALOR_UNITARIO")))
              + QStringLiteral("    ") + formatSpec(QStringLiteral("%5.2n"), l.numero(i, QStringLiteral("QUANTIDADE")))
              + QStringLiteral("    ")
              + formatSpec(QStringLiteral("%8.2n"), l.numero(i, QStringLiteral("TOTAL_UNITARIO"))));
    }
    regua();
    const QString margem(10, u' ');
    const double desconto = l.numero(0, QStringLiteral("DESCONTO_ORCAMENTO"));
    if (desconto > 0)
        linha(margem + QStringLiteral("Desconto       => ") + formatSpec(QStringLiteral("%12.2m"), desconto));
    linha(margem + QStringLiteral("Valor Total      => ")
          + formatSpec(QStringLiteral("%12.2m"), l.numero(0, QStringLiteral("TOTAL_ORCAMENTO"))));
    doc.newLine();
    // Printed without the helper because the feed that follows is ten lines, not one; the eject
    // then ends the page.
    doc.print(0, QStringLiteral("Validade Orç.: ") + t("VALIDADE_ORCAMENTO"));
    doc.newLine(10);
    doc.eject();
    return doc;
}

// Names such as [Orcamento.CEP] read the source "Orcamento", which the caller has to supply with
// the rows; plain names such as [QUANTIDADE] read the current row.
Report layoutOrcamento()
{
    // The width of the narrower of the two sheets (A4, the short sheet) less
    // the form margins.
    const double w = 186;
    const QString moeda = QStringLiteral("R$ #,0.00");
    Report r;
    r.title = QStringLiteral("Orçamento");

    Band &cabecalho = r.addBand(BandKind::PageHeader, 26, QStringLiteral("Cabecalho"));
    // The logo's place is kept empty, as on the old form.
    cabecalho.add(Element::box(0, 0, 37, 20))
        .add(negrito(40, 0, 100, 5, QStringLiteral("[Orcamento.RAZAO]"), 10))
        .add(texto(40, 5.5, 100, 4, QStringLiteral("[Orcamento.ENDERECO]")))
        .add(texto(40, 9.5, 100, 4, QStringLiteral("Cep : [Orcamento.CEP] - [Orcamento.CIDADE] - [Orcamento.ESTADO]")))
        .add(texto(40, 13.5, 100, 4, QStringLiteral("[Orcamento.BAIRRO]")))
        .add(texto(40, 17.5, 100, 4, QStringLiteral("Tel.: [Orcamento.TELEFONE1]")))
        .add(negrito(w - 44, 0, 44, 7, QStringLiteral("ORÇAMENTO"), 14).alignRight())
        .add(texto(w - 44, 8, 44, 4, QStringLiteral("Nº Orç. : [Orcamento.ID_ORCAMENTO|0000000000]")).alignRight())
        .add(texto(w - 44, 12, 44, 4, QStringLiteral("Data : [Orcamento.DATA_ORCAMENTO]")).alignRight())
        .add(Element::line(0, 25, w, 25, 0.3));

    // One table drives both the heads and the item fields, so position, width and alignment cannot
    // drift apart; a new column is added once.
    struct Coluna {
        const char *cabeca;
        QString campo;
        double x, largura;
        QString formato;
        Align alinhamento;
    };
    // Neighbouring columns are 1 mm apart: the first ends at 88 and the next starts at 89, then
    // 123 and 124, 140 and 141, 163 and 164. The last takes the rest, 186 - 164 = 22.
    const QList<Coluna> colunas = {
        {"Descrição do Produto", QStringLiteral("[DESCRICAO_PROD]"), 0, 88, {}, Align::Left},
        {"Medida", QStringLiteral("[DESC_MEDIDA]"), 89, 34, {}, Align::Left},
        {"Quant.", QStringLiteral("[QUANTIDADE]"), 124, 16, QStringLiteral("#,0.000"), Align::Center},
        {"Valor Unitário", QStringLiteral("[VALOR_UNITARIO]"), 141, 22, moeda, Align::Right},
        {"Valor Total", QStringLiteral("[TOTAL_UNITARIO]"), 164, w - 164, moeda, Align::Right},
    };
    // The two lines at 7 and 14.5 enclose the column heads, which are placed at 9 by the loop
    // below.
    Band &cliente = r.addBand(BandKind::Title, 15, QStringLiteral("Cliente"));
    cliente.add(negrito(0, 1, w, 4.5, QStringLiteral("Cliente : [Orcamento.NOME_CLIENTE]"), 9))
        .add(Element::line(0, 7, w, 7))
        .add(Element::line(0, 14.5, w, 14.5));
    for (const Coluna &c : colunas) {
        Element cabeca = negrito(c.x, 9, c.largura, 4, QString::fromUtf8(c.cabeca));
        cabeca.align = c.alinhamento;
        cliente.add(cabeca);
    }
    // A new band may move the others: `cliente` is not used from here on.
    Band &detalhe = r.addBand(BandKind::Detail, 4.5, QStringLiteral("Itens"));
    for (const Coluna &c : colunas) {
        Element campo = texto(c.x, 0.25, c.largura, 4, c.campo).format(c.formato);
        campo.align = c.alinhamento;
        // The column is recognised by its field text, so renaming it in the table means changing
        // it here too; otherwise long descriptions no longer wrap.
        if (c.campo == u"[DESCRICAO_PROD]")
            campo.wrap(); // every line of the description; the band grows
        detalhe.add(campo);
    }

    // Counts without an expression, so it counts rows, which are the items. The name is the one
    // the summary band uses in brackets.
    r.addAggregate(QStringLiteral("TotItens"), AggregateFunction::Count, QString());
    Band &resumo = r.addBand(BandKind::Summary, 11, QStringLiteral("Resumo"));
    resumo.atBottom = true;
    // Discount, validity and total come from the rows without a source name; they are the same on
    // each row of the quote, so it does not matter which one is current. The format follows the
    // bar inside the brackets, since label and value share one text.
    resumo.add(Element::line(0, 0.5, w, 0.5))
        .add(texto(0, 1.5, 60, 4, QStringLiteral("Tot de Itens : [TotItens]")))
        .add(texto(w - 70, 1.5, 70, 4, QStringLiteral("Desconto : [DESCONTO_ORCAMENTO|R$ #,0.00]")).alignRight())
        .add(texto(0, 6, 110, 4, QStringLiteral("Validade do Orçamento : [VALIDADE_ORCAMENTO]")))
        .add(negrito(w - 70, 6, 70, 4, QStringLiteral("Valor Total : [TOTAL_ORCAMENTO|R$ #,0.00]")).alignRight());
    return r;
}

} // namespace vendas
