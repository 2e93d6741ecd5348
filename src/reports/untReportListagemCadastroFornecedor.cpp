/*
 * Prints the supplier list from the FORNECEDOR table, either as detailed blocks or as a
 * four-column table. Imprimir gets the SQL and its bound parameter from consulta, picks one of the
 * layouts prepared by the constructor and passes both to mostrarConsulta with the form's dataset.
 * The bracketed names in the layouts must match columns of that table. The constructor reads the
 * connection from Dados, which has to exist by then.
 */
#include "reports/untReportListagemCadastroFornecedor.h"

#include "data/untDados.h"
#include "kit/impressao/FonteRelatorio.h"
#include "platform/report/Elementos.h"
#include "reports/Listagens.h"

#include <QWidget>

using namespace qel::report;
using listagens::campo;
using listagens::kLinha;
using listagens::secao;

namespace {

// Stacks the fields of one supplier downwards, with y as the running position. A section change
// costs 7 to the title and 6 to the first row, so Documentos sits at 8, its row at 14 and Endereço
// at 21; rows within a section are kLinha apart.
Report completo()
{
    Report r = listagens::blocos(QStringLiteral("Listagem Geral de Fornecedores"));
    Band &b = listagens::bloco(r);
    double y = 1;
    campo(b, 0, y, 15, QStringLiteral("Código :"), 20, QStringLiteral("[CODIGO_FOR]"));
    campo(b, 40, y, 12, QStringLiteral("Nome :"), 138, QStringLiteral("[NOME_FOR]"));
    y += 7;
    secao(b, y, QStringLiteral("Documentos"));
    y += 6;
    campo(b, 0, y, 12, QStringLiteral("Cnpj :"), 60, QStringLiteral("[CGC_FOR]"));
    campo(b, 90, y, 20, QStringLiteral("Insc. Est.:"), 70, QStringLiteral("[INSCRI_FOR]"));
    y += 7;
    secao(b, y, QStringLiteral("Endereço"));
    y += 6;
    campo(b, 0, y, 22, QStringLiteral("Logradouro :"), 100, QStringLiteral("[ENDERE_FOR]"));
    campo(b, 125, y, 13, QStringLiteral("Bairro :"), 52, QStringLiteral("[BAIRRO_FOR]"));
    y += kLinha;
    campo(b, 0, y, 10, QStringLiteral("Cep :"), 25, QStringLiteral("[CEP_FOR]"));
    campo(b, 40, y, 15, QStringLiteral("Cidade :"), 80, QStringLiteral("[CIDADE_FOR]"));
    campo(b, 140, y, 8, QStringLiteral("Uf :"), 10, QStringLiteral("[ESTADO_FOR]"));
    y += 7;
    secao(b, y, QStringLiteral("Complemento"));
    y += 6;
    campo(b, 0, y, 17, QStringLiteral("Telefone :"), 30, QStringLiteral("[TELEFO_FOR]"));
    campo(b, 50, y, 10, QStringLiteral("Fax :"), 30, QStringLiteral("[FAX_FOR]"));
    campo(b, 92, y, 15, QStringLiteral("Celular :"), 30, QStringLiteral("[CELULAR_FOR]"));
    campo(b, 140, y, 14, QStringLiteral("Contato :"), 36, QStringLiteral("[CONTATO_FOR]"));
    y += 7;
    secao(b, y, QStringLiteral("Geral"));
    y += 6;
    campo(b, 0, y, 14, QStringLiteral("E-mail :"), 80, QStringLiteral("[EMAIL_FOR]"));
    campo(b, 100, y, 10, QStringLiteral("Site :"), 80, QStringLiteral("[SITE_FOR]"));
    y += kLinha;
    // Still part of the section Geral, hence the plain kLinha step before it and no title.
    campo(b, 0, y, 22, QStringLiteral("Ult. Compra :"), 30, QStringLiteral("[ULTCOMP_FOR]"));
    campo(b, 60, y, 18, QStringLiteral("Data Cad.:"), 30, QStringLiteral("[DTCADA_FOR]"));
    y += kLinha;
    b.add(negrito(0, y, 10, kLinha, QStringLiteral("Obs.:")));
    // Starts at 10, where the label ends, and gives up the same 10 in width so that it stops at
    // the right edge. wrap() lets a long note break into lines.
    b.add(texto(10, y, listagens::kLargura - 10, kLinha, QStringLiteral("[OBSERVACAO]")).wrap());
    y += kLinha + 2;
    b.add(Element::line(0, y, listagens::kLargura, y, 0.3));
    // Must follow the last change of y, since the block's height is derived from it.
    b.height = y + 2;
    return r;
}

} // namespace

// The short table's widths, 85 + 35 + 30 + 40, add up to 190; widening one column means narrowing
// another.
TfrmReportListagemCadastroFornecedor::TfrmReportListagemCadastroFornecedor(QWidget *parent)
    : QObject(parent)
    , m_parent(parent)
    , m_cliente(std::make_unique<ds::ClientDataSet>(Dados->Conexao))
    , m_completo(completo())
    , m_simplificado(listagens::colunas(QStringLiteral("Listagem de Fornecedores"),
                                        {{QStringLiteral("Nome do Fornecedor"), QStringLiteral("[NOME_FOR]"), 85},
                                         {QStringLiteral("Cnpj"), QStringLiteral("[CGC_FOR]"), 35},
                                         {QStringLiteral("Telefone"), QStringLiteral("[TELEFO_FOR]"), 30},
                                         {QStringLiteral("Contato"), QStringLiteral("[CONTATO_FOR]"), 40}},
                                        QStringLiteral("Total de Fornecedores Listados :")))
{
}

TfrmReportListagemCadastroFornecedor::~TfrmReportListagemCadastroFornecedor() = default;

// Static and free of side effects: it returns the query for Imprimir to run.
relatorios::ConsultaRelatorio TfrmReportListagemCadastroFornecedor::consulta(const QString &codigo,
                                                                            const QString &ordem)
{
    // Select * supplies the fields of both layouts, so no column list needs upkeep here.
    relatorios::ConsultaRelatorio consulta(QStringLiteral("Select * from FORNECEDOR"), false);
    if (!codigo.trimmed().isEmpty()) {
        bool numero = false;
        const int valor = codigo.trimmed().toInt(&numero);
        // Text that is not a whole number, such as "A7", binds an empty QVariant. The condition
        // stays in place and matches nothing, instead of falling back to the whole table.
        consulta.condicao(QStringLiteral("CODIGO_FOR = :CODIGO"), QStringLiteral("CODIGO"),
                          numero ? QVariant(valor) : QVariant());
    }
    // Anything but "0" sorts by name, an empty text too.
    consulta.ordenar(ordem == u"0" ? QStringLiteral("CODIGO_FOR") : QStringLiteral("NOME_FOR"));
    return consulta;
}

void TfrmReportListagemCadastroFornecedor::Imprimir(const QString &Codigo, const QString &Ordem, const QString &Layout)
{
    // Both arms are Report members, so the choice yields the member itself and not a copy.
    relatorios::mostrarConsulta(*m_cliente, consulta(Codigo, Ordem), Layout == u"0" ? m_completo : m_simplificado,
                                m_parent, {.seVazio = relatorios::textoVazio(relatorios::MensagemVazio::SemDados)});
}
