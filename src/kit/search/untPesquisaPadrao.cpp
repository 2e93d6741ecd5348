/*
 * Runs the browser window that lists a table's records and opens the matching register to include,
 * alter, delete or consult one. ConfigurarPesquisa prepares the window for a table and decides
 * which operations are enabled; the buttons and a chosen row then lead to ExecutarOperacao, which
 * opens the register, reloads the list and goes back to the record. UltimoCodigo carries that
 * record's code across the reload, and showEvent clears it.
 */
#include "kit/search/untPesquisaPadrao.h"

#include "kit/search/Cadastros.h"
#include "kit/search/SearchGridModel.h"
#include "platform/widgets/DataGrid.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/QelApplication.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>

TfrmPesquisaPadrao *frmPesquisaPadrao = nullptr;

TfrmPesquisaPadrao::TfrmPesquisaPadrao(QWidget *parent)
    : search::SearchFormBase(QLatin1String(search::kBrowserLayoutFile), QLatin1String(search::kBrowserModeKey),
                             parent)
{
    setObjectName(QStringLiteral("frmPesquisaPadrao"));
    setWindowTitle(QStringLiteral("Pesquisa"));
    m_mestreNegrito = true;
    resize(960, 560);

    btbtnIncluir = novoBotao(QStringLiteral("btbtnIncluir"), QStringLiteral("&Incluir"), QStringLiteral("list-add"));
    btbtnAlterar = novoBotao(QStringLiteral("btbtnAlterar"), QStringLiteral("&Alterar"), QStringLiteral("document-edit"));
    btbtnExcluir = novoBotao(QStringLiteral("btbtnExcluir"), QStringLiteral("&Excluir"), QStringLiteral("edit-delete"));
    btbtnConsultar = novoBotao(QStringLiteral("btbtnConsultar"), QStringLiteral("&Consultar"), QStringLiteral("document-preview"));
    btbtnVisualizaCompra = novoBotao(QStringLiteral("btbtnVisualizaCompra"), QStringLiteral("Hist. Compras/Vendas"),
                                     QStringLiteral("view-history"));
    m_botoes->addStretch(1);
    btbtnFechar = novoBotao(QStringLiteral("btbtnFechar"), QStringLiteral("&Fechar"), QStringLiteral("window-close"));
    // Stays hidden until ConfigurarPesquisa is called for the product table.
    btbtnVisualizaCompra->hide();

    connect(btbtnFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btbtnIncluir, &QPushButton::clicked, this,
            qel::guarded([this] { ExecutarOperacao(QLatin1String(search::kIncluir)); }));
    connect(btbtnAlterar, &QPushButton::clicked, this,
            qel::guarded([this] { ExecutarOperacao(QLatin1String(search::kAlterar)); }));
    connect(btbtnExcluir, &QPushButton::clicked, this,
            qel::guarded([this] { ExecutarOperacao(QLatin1String(search::kExcluir)); }));
    connect(btbtnConsultar, &QPushButton::clicked, this,
            qel::guarded([this] { ExecutarOperacao(QLatin1String(search::kConsultar)); }));
    connect(btbtnVisualizaCompra, &QPushButton::clicked, this, qel::guarded([this] { VisualizarCompras(); }));
    // The global pointer follows the window built last.
    frmPesquisaPadrao = this;
}

TfrmPesquisaPadrao::~TfrmPesquisaPadrao()
{
    // Cleared only while it still points here: if a second window was built after this one,
    // destroying this one must leave the pointer to the second intact.
    if (frmPesquisaPadrao == this)
        frmPesquisaPadrao = nullptr;
}

void TfrmPesquisaPadrao::ConfigurarPesquisa(const QString &Titulo, const QString &Tabela, const QString &OrderBy,
                                            const QString &Where, const QString &CamposSelect,
                                            const QString &CamposGrade, const QString &Titulos, int NumColunas,
                                            bool Incluir, bool Alterar, bool Excluir, bool Consultar,
                                            const QString &Cadastro_, int Largura1, int Largura2, int Largura3,
                                            int Largura4, int Largura5, int Largura6, int Largura7, int Largura8)
{
    setWindowTitle(QStringLiteral("Pesquisa de ") + Titulo);
    Cadastro = Cadastro_;
    btbtnIncluir->setEnabled(Incluir);
    btbtnAlterar->setEnabled(Alterar);
    btbtnExcluir->setEnabled(Excluir);
    btbtnConsultar->setEnabled(Consultar);
    // Trimmed and compared without regard to case, so " produto " also shows the button.
    btbtnVisualizaCompra->setVisible(Tabela.trimmed().compare(QLatin1String("PRODUTO"), Qt::CaseInsensitive) == 0);

    search::SearchArguments args = search::SearchArguments::de(
        Titulo, Tabela, OrderBy, Where, CamposSelect, CamposGrade, Titulos, NumColunas,
        {Largura1, Largura2, Largura3, Largura4, Largura5, Largura6, Largura7, Largura8});
    // Must come before reposicionar, which looks the code up through the model's first column and
    // the grid's rows. The code is non-empty only when an operation has run since the window was
    // last shown, so a first configuration does no repositioning.
    configurar(args);
    if (!UltimoCodigo.isEmpty())
        reposicionar();
}

void TfrmPesquisaPadrao::showEvent(QShowEvent *event)
{
    // Forgets the record of the previous use, so that a later ConfigurarPesquisa does not look for
    // an old code in another table.
    UltimoCodigo.clear();
    edtTextoPesquisa->setEditMask(QString());
    search::SearchFormBase::showEvent(event);
}

void TfrmPesquisaPadrao::ExecutarOperacao(const QString &operacao)
{
    // Taken before the register opens because the reload can put another record at the same row
    // number; the code still identifies it.
    UltimoCodigo = textoColuna(0);
    // When AbrirCadastro returns false the list is neither reloaded nor repositioned.
    if (!search::AbrirCadastro(this, Cadastro, operacao, UltimoCodigo))
        return;
    // Reload first, then look for the code, so that the row found belongs to the new rows.
    recarregar();
    reposicionar();
}

void TfrmPesquisaPadrao::reposicionar()
{
    // The exact code first: a prefix alone would take code 15 for code 1
    // when 15 comes first in the list's order.
    const int row = m_grid.findKey(m_model->fieldOf(0), UltimoCodigo);
    // A code that is no longer found, for example after its record was deleted, gives -1 and no
    // row is set here.
    if (row >= 0)
        definirLinhaAtual(row);
}

void TfrmPesquisaPadrao::VisualizarCompras()
{
    search::AbrirHistoricoProduto(this, textoColuna(0), textoColuna(2));
}

// Choosing a row acts as the alter button, and its enabled state is the permission check: when
// ConfigurarPesquisa received Alterar as false, choosing a row does nothing.
void TfrmPesquisaPadrao::linhaEscolhida()
{
    if (btbtnAlterar->isEnabled())
        ExecutarOperacao(QLatin1String(search::kAlterar));
}

// Shows in the group box which column was clicked, using the title held in the model's slot for
// that column.
void TfrmPesquisaPadrao::celulaClicada(int coluna)
{
    grpbxPesquisa->setTitle(QStringLiteral("Pesquisar por (") + m_model->slot(coluna).title + QLatin1Char(')'));
}
