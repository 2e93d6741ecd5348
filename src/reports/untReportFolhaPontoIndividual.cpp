/*
 * Builds a one-page monthly time sheet per employee, with company and employee data filled in and
 * the day grid left blank. The page is drawn once, in the constructor, as a single detail band of
 * fixed boxes, and kept as a template. Imprimir copies the template, sets month and year on the
 * copy, and runs the query, where each row is one employee and so one sheet. Month and year are
 * only printed; they do not filter the rows.
 */
#include "reports/untReportFolhaPontoIndividual.h"

#include "data/untDados.h"
#include "kit/impressao/FonteRelatorio.h"
#include "platform/report/Elementos.h"

#include <QWidget>

using namespace qel::report;

namespace {

constexpr double kLargura = 190;

// A framed cell with its caption small at the top and its value under it.
void caixa(Band &b, double x, double y, double w, double h, const QString &rotulo, const QString &valor = {})
{
    b.add(Element::box(x, y, w, h));
    b.add(negrito(x + 1, y + 0.5, w - 2, 3, rotulo, 6));
    // The value ends 3.8 + 4.5 = 8.3 mm below the top, so a box with a value needs at least that
    // height; the ones here are 9 or 12.
    if (!valor.isEmpty())
        b.add(texto(x + 1, y + 3.8, w - 2, 4.5, valor, 8));
}

// A grid head, centred in its cell.
void cabeca(Band &b, double x, double y, double w, double h, const QString &titulo)
{
    b.add(celula(x, y, w, h, titulo, 6).bold().alignCenter());
}

Report folha()
{
    Report r;
    r.title = QStringLiteral("FOLHA DE PONTO INDIVIDUAL");
    // The height is provisional; the real one is set at the end, once all elements are placed.
    Band &b = r.addBand(BandKind::Detail, 265, QStringLiteral("Folha"));
    b.keepTogether = true;
    b.add(negrito(0, 0, kLargura, 7, QStringLiteral("FOLHA DE PONTO INDIVIDUAL"), 12).alignCenter());
    // y is the running top of the next block: 9, 18, 27 and 36 for the header boxes, 50 for the
    // grid heads, 58 for day 1. Changing a block's height means changing the step after it.
    double y = 9;
    caixa(b, 0, y, 120, 9, QStringLiteral("EMPRESA"), QStringLiteral("[RAZAO]"));
    caixa(b, 120, y, 70, 9, QStringLiteral("CGC"), QStringLiteral("[CNPJ]"));
    y += 9;
    caixa(b, 0, y, kLargura, 9, QStringLiteral("ENDEREÇO"), QStringLiteral("[ENDERECO_EMPRESA]"));
    y += 9;
    caixa(b, 0, y, 100, 9, QStringLiteral("EMPREGADO"), QStringLiteral("[NOME_FUNCIONARIO]"));
    caixa(b, 100, y, 40, 9, QStringLiteral("CTPS"), QStringLiteral("[CTPS_FUNCIONARIO]"));
    caixa(b, 140, y, 50, 9, QStringLiteral("FUNÇÃO"), QStringLiteral("[FUNCAO_FUNCIONARIO]"));
    y += 9;
    // The working hours, beside their caption written down the box.
    caixa(b, 0, y, 40, 12, QStringLiteral("MÊS"), QStringLiteral("[Mes]"));
    caixa(b, 40, y, 25, 12, QStringLiteral("ANO"), QStringLiteral("[Ano]"));
    b.add(Element::box(65, y, 18, 12));
    // Three lines of 3.4 mm starting 1 mm down end at 11.2, inside the 12 mm box.
    const QStringList legenda = {QStringLiteral("HORÁRIO"), QStringLiteral("DE"), QStringLiteral("TRABALHO")};
    for (int i = 0; i < legenda.size(); ++i)
        b.add(negrito(66, y + 1 + i * 3.4, 16, 3.4, legenda.at(i), 6).alignCenter());
    caixa(b, 83, y, 32, 12, QStringLiteral("ENTRADA"), QStringLiteral("[HORA_ENTRADA]"));
    caixa(b, 115, y, 43, 12, QStringLiteral("INTERVALO"), QStringLiteral("[HORA_INI_INTERVALO] às [HORA_FIM_INTERVALO]"));
    caixa(b, 158, y, 32, 12, QStringLiteral("SAÍDA"), QStringLiteral("[HORA_SAIDA]"));
    y += 14;
    // The grid of the days, blank for filling in by hand.
    cabeca(b, 0, y, 12, 8, QStringLiteral("DIA"));
    cabeca(b, 12, y, 25, 8, QStringLiteral("ENTRADA"));
    cabeca(b, 37, y, 35, 8, QStringLiteral("INTERVALO"));
    cabeca(b, 72, y, 25, 8, QStringLiteral("SAÍDA"));
    // EXTRA takes the upper half of the head, over its own ENTRADA and SAÍDA, which split its 40
    // mm into 20 and 20.
    cabeca(b, 97, y, 40, 4, QStringLiteral("EXTRA"));
    cabeca(b, 97, y + 4, 20, 4, QStringLiteral("ENTRADA"));
    cabeca(b, 117, y + 4, 20, 4, QStringLiteral("SAÍDA"));
    cabeca(b, 137, y, 53, 8, QStringLiteral("ASSINATURA"));
    y += 8;
    constexpr double kDia = 5.4;
    // Left edge and width of each blank cell, matching the heads above: 12 + 25 = 37, 37 + 35 =
    // 72, and so on to 137 + 53 = 190. Move a head and its pair here together.
    const double colunas[][2] = {{12, 25}, {37, 35}, {72, 25}, {97, 20}, {117, 20}, {137, 53}};
    // The grid has 31 rows whatever the month, since it is drawn before a month is known. It takes
    // 31 * 5.4 = 167.4 mm and ends at 225.4.
    for (int dia = 1; dia <= 31; ++dia) {
        b.add(celula(0, y, 12, kDia, QString::number(dia), 7).alignCenter());
        for (const auto &[x, w] : colunas)
            b.add(Element::box(x, y, w, kDia));
        y += kDia;
    }
    y += 2;
    b.add(Element::box(0, y, 110, 30));
    b.add(negrito(1, y + 0.5, 60, 3.5, QStringLiteral("OBSERVAÇÕES"), 7));
    b.add(Element::box(110, y, 80, 30));
    b.add(negrito(111, y + 0.5, 78, 3.5, QStringLiteral("RESUMO GERAL"), 7).alignCenter());
    const QStringList resumo = {QStringLiteral("HORAS NORMAIS"), QStringLiteral("HORAS EXTRAS"),
                                QStringLiteral("HORAS NOTURNAS"), QStringLiteral("VISTO")};
    for (int i = 0; i < resumo.size(); ++i) {
        // Four entries 6 mm apart: the last starts at 5 + 18 = 23 and its rule lies at 28, inside
        // the 30 mm box.
        const double linha = y + 5 + i * 6;
        b.add(negrito(112, linha + 1, 30, 4, resumo.at(i), 6));
        b.add(Element::line(143, linha + 5, 188, linha + 5, 0.1));
    }
    // Ends 1 mm under the two boxes: 227.4 + 31 = 258.4 mm.
    b.height = y + 31;
    return r;
}

} // namespace

// Dados is dereferenced here for its connection, so the data module has to exist before this
// object is created.
TfrmReportFolhaPontoIndividual::TfrmReportFolhaPontoIndividual(QWidget *parent)
    : QObject(parent)
    , m_parent(parent)
    , m_cliente(std::make_unique<ds::ClientDataSet>(Dados->Conexao))
    , m_relatorio(folha())
{
}

TfrmReportFolhaPontoIndividual::~TfrmReportFolhaPontoIndividual() = default;

// The left join on 1 = 1 puts the company row beside each employee and keeps the employees when
// DADOSEMPRESA is empty. RAZAO and CNPJ are then null, and the address is reduced to its
// separators, "-- Cep : --".
relatorios::ConsultaRelatorio TfrmReportFolhaPontoIndividual::consulta(const QString &codigo)
{
    // An empty part of the company's address is empty text, not an empty
    // address; one company row, even when the table holds more.
    relatorios::ConsultaRelatorio consulta(
        QStringLiteral("select F.*, D.RAZAO, D.CNPJ, cast(coalesce(D.ENDERECO, '') || '-' || coalesce(D.BAIRRO, '') "
                       "|| '- Cep : ' || coalesce(D.CEP, '') || '-' || coalesce(D.CIDADE, '') || '-' || "
                       "coalesce(D.ESTADO, '') as varchar(200)) as ENDERECO_EMPRESA from FUNCIONARIO F left join "
                       "(select first 1 RAZAO, CNPJ, ENDERECO, BAIRRO, CEP, CIDADE, ESTADO from DADOSEMPRESA) D "
                       "on 1 = 1"),
        false);
    // An empty code adds no condition and lists every employee.
    if (!codigo.trimmed().isEmpty()) {
        bool numero = false;
        // " 12 " is read as 12. Text such as "12a" still adds the condition, with a null value,
        // and equality with null matches no row in SQL; so a mistyped code does not turn into the
        // full list.
        const int valor = codigo.trimmed().toInt(&numero);
        consulta.condicao(QStringLiteral("F.ID_FUNCIONARIO = :CODIGO"), QStringLiteral("CODIGO"),
                          numero ? QVariant(valor) : QVariant());
    }
    consulta.ordenar(QStringLiteral("F.ID_FUNCIONARIO"));
    return consulta;
}

void TfrmReportFolhaPontoIndividual::Imprimir(const QString &Codigo, const QString &Mes, const QString &Ano)
{
    // A copy, so that the month and year of one call do not stay in the template that RLReport1
    // exposes.
    Report relatorio = m_relatorio;
    relatorio.variables.insert(QStringLiteral("Mes"), Mes);
    relatorio.variables.insert(QStringLiteral("Ano"), Ano);
    relatorios::mostrarConsulta(*m_cliente, consulta(Codigo), relatorio, m_parent,
                                {.seVazio = relatorios::textoVazio(relatorios::MensagemVazio::NadaASerImpresso),
                                 .empresa = false});
}
