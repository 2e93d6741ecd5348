#include "kit/search/untPesquisaRapidaPadrao.h"

#include "kit/search/Cadastros.h"
#include "platform/widgets/DataGrid.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/QelApplication.h"
#include "platform/widgets/QelForm.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>

TfrmPesquisaRapidaPadrao *frmPesquisaRapidaPadrao = nullptr;

namespace {
QString tabelaNormal(const QString &tabela)
{
    return tabela.trimmed().toUpper();
}
} // namespace

TfrmPesquisaRapidaPadrao::TfrmPesquisaRapidaPadrao(QWidget *parent)
    : search::SearchFormBase(QLatin1String(search::kQuickLayoutFile), QLatin1String(search::kQuickModeKey), parent)
{
    setObjectName(QStringLiteral("frmPesquisaRapidaPadrao"));
    setWindowTitle(QStringLiteral("Pesquisa Rápida"));
    m_corPorTipo = true;
    resize(860, 520);

    m_botoes->addStretch(1);
    btbtnIncluir = novoBotao(QStringLiteral("btbtnIncluir"), QStringLiteral("F5 - Incluir Novo"), QStringLiteral("list-add"));
    btbtnSelecionar = novoBotao(QStringLiteral("btbtnSelecionar"), QStringLiteral("Selecionar"), QStringLiteral("dialog-ok"));
    btbtnFechar = novoBotao(QStringLiteral("btbtnFechar"), QStringLiteral("&Fechar"), QStringLiteral("window-close"));
    btbtnIncluir->hide();
    connect(btbtnFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btbtnSelecionar, &QPushButton::clicked, this, qel::guarded([this] { Selecionar(); }));
    connect(btbtnIncluir, &QPushButton::clicked, this, qel::guarded([this] { IncluirNovo(); }));
    frmPesquisaRapidaPadrao = this;
}

TfrmPesquisaRapidaPadrao::~TfrmPesquisaRapidaPadrao()
{
    if (frmPesquisaRapidaPadrao == this)
        frmPesquisaRapidaPadrao = nullptr;
}

void TfrmPesquisaRapidaPadrao::ConfigurarPesquisa(const QString &Titulo, const QString &Tabela,
                                                  const QString &OrderBy, const QString &Where,
                                                  const QString &CamposSelect, const QString &CamposGrade,
                                                  const QString &Titulos, int NumColunas, int Largura1,
                                                  int Largura2, int Largura3, int Largura4, int Largura5,
                                                  int Largura6, int Largura7, int Largura8)
{
    ConfigurarPesquisa(Titulo, Tabela, OrderBy, Where, CamposSelect, CamposGrade, Titulos, NumColunas, Largura1,
                       Largura2, Largura3, Largura4, Largura5, Largura6, Largura7, Largura8, {});
}

void TfrmPesquisaRapidaPadrao::ConfigurarPesquisa(const QString &Titulo, const QString &Tabela,
                                                  const QString &OrderBy, const QString &Where,
                                                  const QString &CamposSelect, const QString &CamposGrade,
                                                  const QString &Titulos, int NumColunas, int Largura1,
                                                  int Largura2, int Largura3, int Largura4, int Largura5,
                                                  int Largura6, int Largura7, int Largura8,
                                                  const QVariantHash &Parametros)
{
    setWindowTitle(QStringLiteral("Pesquisa rápida de ") + Titulo);
    search::SearchArguments args = search::SearchArguments::de(
        Titulo, Tabela, OrderBy, Where, CamposSelect, CamposGrade, Titulos, NumColunas,
        {Largura1, Largura2, Largura3, Largura4, Largura5, Largura6, Largura7, Largura8});
    args.parametros = Parametros;
    configurar(args);
}

void TfrmPesquisaRapidaPadrao::showEvent(QShowEvent *event)
{
    const QString nome = tabelaNormal(tabela());
    const bool incluir = nome == QLatin1String("VEICULO")
        || ((nome == QLatin1String("CLIENTE") || nome == QLatin1String("PRODUTO"))
            && search::inclusaoPermitida(nome));
    btbtnIncluir->setVisible(incluir);
    edtTextoPesquisa->setEditMask(QString());
    RetornoCodigo.clear();
    search::SearchFormBase::showEvent(event);
    edtTextoPesquisa->setFocus();
}

void TfrmPesquisaRapidaPadrao::Selecionar()
{
    if (resultado().rowCount() > 0) {
        RetornoCodigo = textoColuna(0);
        RetornoDescricao = textoColuna(1);
        RetornoComplemento = textoColuna(2);
    }
    accept();
}

void TfrmPesquisaRapidaPadrao::IncluirNovo()
{
    if (!btbtnIncluir->isVisible())
        return;
    const QString nome = tabelaNormal(tabela());
    if (nome == QLatin1String("VEICULO")) {
        if (CodigoCliente.trimmed().isEmpty()) {
            qel::msg::information(
                QStringLiteral("É necessário informar o cliente para cadastrar o veículo! Tecle <ENTER>."), this);
            return;
        }
        if (!search::AbrirInclusaoVeiculo(this, CodigoCliente))
            return;
    } else if (!search::AbrirCadastro(this, nome, QLatin1String(search::kIncluir), QString())) {
        return;
    }
    recarregar();
    dbgrdDados->setFocus();
}

bool TfrmPesquisaRapidaPadrao::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()
        && static_cast<QWidget *>(watched)->window() == this) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_E && (key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
            alternarColunaEstoque();
            return true;
        }
    }
    return search::SearchFormBase::eventFilter(watched, event);
}

namespace search {

ClienteEscolhido PesquisarClienteAtivo(QWidget *parent, const QList<int> &larguras)
{
    const auto largura = [&larguras](int i) { return larguras.value(i); };
    ClienteEscolhido escolhido;
    qel::runModal<TfrmPesquisaRapidaPadrao>(
        parent,
        [&](TfrmPesquisaRapidaPadrao &f) {
            f.ConfigurarPesquisa(QStringLiteral("Clientes"), QStringLiteral("CLIENTE"), QStringLiteral(" ORDER BY NOME_CLI "),
                                 QStringLiteral(" where STATUS_CLI = 'S' "),
                                 QStringLiteral("CODIGO_CLI,NOME_CLI,NOME_FAN, CIDADE_CLI,TELEFO_CLI,CELULAR_CLI"),
                                 QStringLiteral("CODIGO_CLI,NOME_CLI,NOME_FAN, CIDADE_CLI,TELEFO_CLI,CELULAR_CLI"),
                                 QStringLiteral("Código,Nome do Cliente,Nome Fantasia/Apelido, Cidade,Telefone,Celular"),
                                 6, largura(0), largura(1), largura(2), largura(3), largura(4), largura(5), 0, 0);
        },
        [&](TfrmPesquisaRapidaPadrao &f, int) { escolhido = {f.RetornoCodigo, f.RetornoDescricao}; });
    return escolhido;
}

} // namespace search
