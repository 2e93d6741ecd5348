/*
 * Prints the customer list: consulta turns the filter texts into SQL with bound parameters, and
 * Imprimir hands that query, the form's dataset and the chosen layout to mostrarConsulta. The
 * layouts are built once, in the constructor, and later prints reuse them unchanged. Names in
 * square brackets inside a layout are filled from the query's columns, so the select list and the
 * layouts have to change together. Dados must exist before the form is built, because the dataset
 * takes its connection from there.
 */
#include "reports/untReportListagemCadastroCliente.h"

#include "data/untDados.h"
#include "kit/impressao/FonteRelatorio.h"
#include "platform/report/Elementos.h"
#include "reports/Listagens.h"

#include <QWidget>

using namespace qel::report;

namespace {

using listagens::campo;
using listagens::secao;

// Builds the complete layout as a block of labelled fields instead of table columns. y is the
// running vertical position: 7 down to a section title, 6 more to its first row, kLinha between
// rows of one section. Starting from 1, the title Documentos lands at 8, its fields at 14 and the
// title Crédito at 21. Later positions build on earlier ones, so a new row needs its own step of y
// and pushes down what follows.
Report completo()
{
    Report r = listagens::blocos(QStringLiteral("Listagem Geral de Clientes"));
    Band &b = listagens::bloco(r);
    const QString real = QStringLiteral("R$ #,0.00");
    double y = 1;
    // After y come the label's width and text, then the value's: 0 + 15 + 20 ends at 35, clear of
    // the next field at 40, which itself ends at 40 + 12 + 138 = 190.
    campo(b, 0, y, 15, QStringLiteral("Código :"), 20, QStringLiteral("[CODIGO_CLI]"));
    campo(b, 40, y, 12, QStringLiteral("Nome :"), 138, QStringLiteral("[NOME_CLI]"));
    y += 7;
    secao(b, y, QStringLiteral("Documentos"));
    y += 6;
    campo(b, 0, y, 20, QStringLiteral("Cnpj/Cpf :"), 60, QStringLiteral("[CGCCPF_CLI]"));
    campo(b, 90, y, 30, QStringLiteral("Insc. Est./Ident.:"), 70, QStringLiteral("[INSCRI_CLI]"));
    y += 7;
    secao(b, y, QStringLiteral("Crédito"));
    y += 6;
    campo(b, 0, y, 20, QStringLiteral("Limite :"), 40, QStringLiteral("[LIMITE_CLI]"), real);
    campo(b, 70, y, 25, QStringLiteral("Saldo Devedor "), 40, QStringLiteral("[SALDO_CLI]"), real);
    y += 7;
    secao(b, y, QStringLiteral("Status"));
    y += 6;
    // SITUACAO is the alias that consulta computes from STATUS_CLI, so the two spellings must stay
    // equal.
    b.add(texto(0, y, 40, listagens::kLinha, QStringLiteral("[SITUACAO]")));
    y += 7;
    secao(b, y, QStringLiteral("Endereço"));
    y += 6;
    campo(b, 0, y, 22, QStringLiteral("Logradouro :"), 100, QStringLiteral("[ENDERE_CLI]"));
    campo(b, 125, y, 13, QStringLiteral("Bairro :"), 52, QStringLiteral("[BAIRRO_CLI]"));
    y += listagens::kLinha;
    campo(b, 0, y, 10, QStringLiteral("Cep :"), 25, QStringLiteral("[CEP_CLI]"));
    campo(b, 40, y, 15, QStringLiteral("Cidade :"), 80, QStringLiteral("[CIDADE_CLI]"));
    campo(b, 140, y, 8, QStringLiteral("Uf :"), 10, QStringLiteral("[ESTADO_CLI]"));
    y += 7;
    secao(b, y, QStringLiteral("Complemento"));
    y += 6;
    campo(b, 0, y, 17, QStringLiteral("Telefone :"), 30, QStringLiteral("[TELEFO_CLI]"));
    campo(b, 50, y, 10, QStringLiteral("Fax :"), 30, QStringLiteral("[FAX_CLI]"));
    campo(b, 92, y, 15, QStringLiteral("Celular :"), 30, QStringLiteral("[CELULAR_CLI]"));
    campo(b, 140, y, 14, QStringLiteral("Contato"), 36, QStringLiteral("[CONTATO_CLI]"));
    y += 7;
    secao(b, y, QStringLiteral("Observações"));
    y += 6;
    b.add(texto(0, y, listagens::kLargura, listagens::kLinha, QStringLiteral("[OBS]")));
    y += listagens::kLinha;
    campo(b, 0, y, 22, QStringLiteral("Ult. Compra :"), 30, QStringLiteral("[ULTCOMP_CLI]"));
    campo(b, 60, y, 18, QStringLiteral("Data Cad.:"), 30, QStringLiteral("[DTCADA_CLI]"));
    y += 7;
    secao(b, y, QStringLiteral("Referências"));
    y += 6;
    campo(b, 0, y, 17, QStringLiteral("Pessoal :"), 100, QStringLiteral("[REF_PES_CLI]"));
    campo(b, 125, y, 17, QStringLiteral("Telefone :"), 48, QStringLiteral("[TEL_REF_PES_CLI]"));
    y += listagens::kLinha;
    campo(b, 0, y, 20, QStringLiteral("Banco/Com.:"), 97, QStringLiteral("[REF_BAN_CLI_1]"));
    campo(b, 125, y, 17, QStringLiteral("Telefone :"), 48, QStringLiteral("[TEL_BAN_CLI_1]"));
    y += listagens::kLinha;
    campo(b, 0, y, 25, QStringLiteral("Local de Trab.:"), 92, QStringLiteral("[LOC_TRAB_CLI]"));
    campo(b, 125, y, 17, QStringLiteral("Telefone :"), 48, QStringLiteral("[TEL_TRAB_CLI]"));
    y += listagens::kLinha;
    campo(b, 0, y, 17, QStringLiteral("Endereço :"), 70, QStringLiteral("[END_TRAB_CLI]"));
    campo(b, 90, y, 13, QStringLiteral("Renda :"), 35, QStringLiteral("[RENDA_CLI]"), real);
    campo(b, 140, y, 17, QStringLiteral("Data Adm.:"), 33, QStringLiteral("[DATA_ADM_CLI]"));
    y += 7;
    secao(b, y, QStringLiteral("Geral"));
    y += 6;
    campo(b, 0, y, 14, QStringLiteral("E-mail :"), 80, QStringLiteral("[EMAIL_CLI]"));
    campo(b, 100, y, 10, QStringLiteral("Site :"), 80, QStringLiteral("[SITE_CLI]"));
    y += 7;
    // The two address blocks differ in title and column suffix: with COB, [ENDERE_%1] becomes
    // [ENDERE_COB]. The step of 7 that ends a pass leaves y ready for the next title or, after the
    // last pass, for the closing line.
    for (const auto &[titulo, sufixo] : {std::pair{QStringLiteral("Endereço de Cobrança"), QStringLiteral("COB")},
                                         std::pair{QStringLiteral("Endereço de Entrega"), QStringLiteral("ENT")}}) {
        secao(b, y, titulo);
        y += 6;
        campo(b, 0, y, 22, QStringLiteral("Logradouro :"), 100, QStringLiteral("[ENDERE_%1]").arg(sufixo));
        campo(b, 125, y, 13, QStringLiteral("Bairro :"), 52, QStringLiteral("[BAIRRO_%1]").arg(sufixo));
        y += listagens::kLinha;
        campo(b, 0, y, 10, QStringLiteral("Cep :"), 25, QStringLiteral("[CEP_%1]").arg(sufixo));
        campo(b, 40, y, 15, QStringLiteral("Cidade :"), 80, QStringLiteral("[CIDADE_%1]").arg(sufixo));
        campo(b, 140, y, 8, QStringLiteral("Uf :"), 10, QStringLiteral("[ESTADO_%1]").arg(sufixo));
        y += 7;
    }
    b.add(Element::line(0, y, listagens::kLargura, y, 0.3));
    // Taken from the final y, so the band grows by itself when rows are added above; the 2 is
    // space below the line.
    b.height = y + 2;
    return r;
}

const QString kTotal = QStringLiteral("Total de Clientes Listados :");

} // namespace

// The parent serves twice: QObject uses it for ownership, and m_parent passes it on as the
// preview's widget. The column widths add up to 190 in both tables: 85 + 35 + 30 + 40 and 20 + 100
// + 70.
TfrmReportListagemCadastroCliente::TfrmReportListagemCadastroCliente(QWidget *parent)
    : QObject(parent)
    , m_parent(parent)
    , m_cliente(std::make_unique<ds::ClientDataSet>(Dados->Conexao))
    , m_completo(completo())
    , m_simplificado(listagens::colunas(QStringLiteral("Listagem de Clientes"),
                                        {{QStringLiteral("Nome do Cliente"), QStringLiteral("[NOME_CLI]"), 85},
                                         {QStringLiteral("Cnpj/Cpf"), QStringLiteral("[CGCCPF_CLI]"), 35},
                                         {QStringLiteral("Telefone"), QStringLiteral("[TELEFO_CLI]"), 30},
                                         {QStringLiteral("Contato"), QStringLiteral("[CONTATO_CLI]"), 40}},
                                        kTotal))
    , m_cidade(listagens::colunas(QStringLiteral("Listagem de Clientes"),
                                  {{QStringLiteral("Código"), QStringLiteral("[CODIGO_CLI]"), 20},
                                   {QStringLiteral("Nome do Cliente"), QStringLiteral("[NOME_CLI]"), 100},
                                   {QStringLiteral("Cidade"), QStringLiteral("[CIDADE_CLI]"), 70}},
                                  kTotal))
{
}

TfrmReportListagemCadastroCliente::~TfrmReportListagemCadastroCliente() = default;

// Builds the query without running it and touches no member. An empty filter adds no condition.
// cidade is not trimmed, so a blank typed in it is part of the search.
relatorios::ConsultaRelatorio TfrmReportListagemCadastroCliente::consulta(const QString &codigo, const QString &ordem,
                                                                         const QString &status, const QString &cidade)
{
    // A status other than 'S', NULL included, comes out as Bloqueado, whose nine letters set the
    // varchar length. The false goes with a base text that has no where clause.
    relatorios::ConsultaRelatorio consulta(
        QStringLiteral("Select C.*, cast(iif(C.STATUS_CLI = 'S', 'Liberado', 'Bloqueado') as varchar(9)) as SITUACAO "
                       "from CLIENTE C"),
        false);
    if (!codigo.trimmed().isEmpty()) {
        bool numero = false;
        // " 12 " gives 12, while "12a" or a number too large for int leaves numero false. An empty
        // QVariant is then bound, Qt's form of SQL NULL, and since = NULL matches no row the list
        // comes out empty rather than complete.
        const int valor = codigo.trimmed().toInt(&numero);
        consulta.condicao(QStringLiteral("C.CODIGO_CLI = :CODIGO"), QStringLiteral("CODIGO"),
                          numero ? QVariant(valor) : QVariant());
    }
    // Other values, "0" and empty among them, leave the status unfiltered.
    if (status == u"1" || status == u"2")
        consulta.condicao(QStringLiteral("C.STATUS_CLI = :STATUS"), QStringLiteral("STATUS"),
                          status == u"1" ? QStringLiteral("S") : QStringLiteral("N"));
    // Literal containment, case as typed: "%" and "_" match themselves.
    if (!cidade.isEmpty())
        consulta.condicao(QStringLiteral("position(cast(:CIDADE as varchar(60)) in C.CIDADE_CLI) > 0"),
                          QStringLiteral("CIDADE"), cidade);
    consulta.ordenar(ordem == u"0" ? QStringLiteral("C.CODIGO_CLI") : QStringLiteral("C.NOME_CLI"));
    return consulta;
}

void TfrmReportListagemCadastroCliente::Imprimir(const QString &Codigo, const QString &Ordem, const QString &Layout,
                                                 const QString &Status, const QString &Cidade)
{
    // Unknown indexes fall to the short layout. The reference binds straight to the member, so no
    // Report is copied.
    const Report &layout = Layout == u"0" ? m_completo : Layout == u"2" ? m_cidade : m_simplificado;
    relatorios::mostrarConsulta(*m_cliente, consulta(Codigo, Ordem, Status, Cidade), layout, m_parent,
                                {.seVazio = relatorios::textoVazio(relatorios::MensagemVazio::SemDados)});
}
