/*
 * Drives the history dialog. btbtnVisualizarClick loads the filtered orders into one Lista;
 * servicoMudou follows the grid's cursor, loads that order's lines into the second and sets the
 * debt label. A Lista ties a grid to its fixed columns, its rows in memory and the model over
 * them. The actions take their order from the current row through numeroAtual, and loading and
 * printing go to the open form behind m_os. eventFilter starts the field checks when the focus
 * leaves the customer or vehicle field. Database reads go through the shared Dados module.
 */
#include "sales/os/untConsultaHistoricoOS.h"

#include "data/untDados.h"
#include "kit/documento/ConsultasEstoque.h"
#include "kit/search/PesquisaAvancada.h"
#include "kit/search/SearchGrid.h"
#include "kit/search/SearchGridModel.h"
#include "kit/search/untPesquisaRapidaPadrao.h"
#include "platform/dataset/Field.h"
#include "platform/widgets/DataGrid.h"
#include "platform/widgets/GlyphButton.h"
#include "platform/widgets/LeaveField.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/UpperCaseEdit.h"
#include "sales/os/EmissaoOS.h"
#include "sales/os/HistoricoOS.h"
#include "util/untBiblioteca.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

using documento::nomeado;

namespace {

// campo is looked up by name in the loaded result, so it must match a column or alias of the
// query. A null formato leaves the display format alone. The struct holds bare pointers, so the
// texts must outlive it, as literals do.
struct Coluna {
    const char *campo;
    const char *titulo;
    int largura;
    const char *formato = nullptr;
};

// Without autoDefault, Enter in a field does not press this button. With NoFocus, a click leaves
// the focus in the code field, so that the click alone does not start the field's leave check
// before the search opens.
QPushButton *botaoPesquisa(QWidget *pai, const char *nome)
{
    auto *b = nomeado(new QPushButton(pai), nome);
    b->setIcon(QIcon::fromTheme(QStringLiteral("edit-find")));
    b->setToolTip(QStringLiteral("Pesquisar"));
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// For names filled in by a look-up: the user can neither type nor tab into the field, while
// setText from code still works.
QLineEdit *somenteLeitura(QWidget *pai, const char *nome)
{
    auto *e = nomeado(new QLineEdit(pai), nome);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

// The name of a code's row, read in the support chain; nullopt when none.
std::optional<QString> nomeDe(const QString &sql, const QVariantHash &parametros, const char *campo)
{
    // This dataset is shared through Dados, so whatever it had open is closed before its SQL
    // changes. The name is copied out before the last close, because the row is gone afterwards.
    ds::ClientDataSet &apoio = *Dados->ClienteApoio;
    apoio.close();
    apoio.setSql(sql);
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        apoio.setParam(it.key(), it.value());
    apoio.open();
    // A row whose name is empty still gives a value, so callers can tell "no such row" from "a row
    // without a name".
    std::optional<QString> nome;
    if (!apoio.isEmpty())
        nome = apoio.fieldByName(QLatin1String(campo)).asString();
    apoio.close();
    return nome;
}

} // namespace

// One read-only list: a query's rows in memory shown in fixed columns.
struct TfrmConsultaHistoricoOS::Lista {
    // The slots start with field -1 and a title, so the headings can be shown before a query has
    // run; carregar puts the real field indexes in. The model's size is taken from the member
    // colunas, because the parameter c has been moved from by then.
    Lista(qel::DataGrid *g, QList<Coluna> c)
        : grade(g)
        , colunas(std::move(c))
        , modelo(&linhas, int(colunas.size()))
    {
        for (int i = 0; i < colunas.size(); ++i)
            modelo.setSlot(i, {-1, QString::fromUtf8(colunas.at(i).titulo)});
        grade->setModel(&modelo);
        for (int i = 0; i < colunas.size(); ++i)
            grade->horizontalHeader()->resizeSection(i, colunas.at(i).largura);
    }
    // The model dies with this object, so the grid lets go of it first. The grid must still exist
    // at this point.
    ~Lista() { grade->setModel(nullptr); }

    // The field indexes belong to the result just loaded and are looked up again after each load;
    // a column the query lacks gets -1, as before the first load. rowsChanged comes last, so that
    // the view meets rows and slots that already agree.
    void carregar(const vendas::ConsultaOS &consulta)
    {
        linhas.load(Dados->Conexao, consulta.sql, consulta.parametros);
        for (int i = 0; i < colunas.size(); ++i) {
            const int campo = linhas.fieldIndex(QLatin1String(colunas.at(i).campo));
            if (campo >= 0 && colunas.at(i).formato)
                linhas.setDisplayFormat(campo, QLatin1String(colunas.at(i).formato));
            modelo.setSlot(i, {campo, QString::fromUtf8(colunas.at(i).titulo)});
        }
        modelo.rowsChanged();
    }
    // Drops the rows but keeps the slots, so the headings stay.
    void limpar()
    {
        linhas.clear();
        modelo.rowsChanged();
    }
    // A row outside the list or an unknown field gives an invalid QVariant, so callers may pass
    // the grid's current row even when there is none.
    QVariant valor(int linha, const QString &campo) const
    {
        const int c = linhas.fieldIndex(campo);
        if (linha < 0 || linha >= linhas.rowCount() || c < 0)
            return {};
        return linhas.value(linha, c);
    }

    qel::DataGrid *grade;
    QList<Coluna> colunas;
    // Must stay declared after colunas and before modelo. Members are built in this order and
    // destroyed in reverse, so the model, which points at these rows, goes before them.
    search::SearchGrid linhas;
    search::SearchGridModel modelo;
};

namespace vendas {

// The form lives on the stack and exec blocks until it is closed. The filter is filled but not
// applied: the list stays empty until "Visualizar" is pressed.
void AbrirHistoricoOS(EmissaoOS &os, const QString &codigoCliente, const QString &codigoVeiculo)
{
    TfrmConsultaHistoricoOS historico(os, os.janela());
    historico.edtCodigoCliente->setText(codigoCliente);
    historico.edtPlaca->setText(codigoVeiculo);
    historico.exec();
}

} // namespace vendas

TfrmConsultaHistoricoOS::TfrmConsultaHistoricoOS(vendas::EmissaoOS &os, QWidget *parent)
    : qel::QelForm(parent)
    , m_os(os)
{
    setObjectName(QStringLiteral("frmConsultaHistoricoOS"));
    setWindowTitle(QStringLiteral("Historico de Clientes"));

    grpbxFiltro = nomeado(new QGroupBox(QStringLiteral("Filtro"), this), "grpbxFiltro");
    edtCodigoCliente = nomeado(new QLineEdit(grpbxFiltro), "edtCodigoCliente");
    BitBtn4 = botaoPesquisa(grpbxFiltro, "BitBtn4");
    edtNomeCliente = somenteLeitura(grpbxFiltro, "edtNomeCliente");
    edtPlaca = nomeado(new qel::UpperCaseEdit(grpbxFiltro), "edtPlaca");
    BitBtn5 = botaoPesquisa(grpbxFiltro, "BitBtn5");
    edtDescricaoVeiculo = somenteLeitura(grpbxFiltro, "edtDescricaoVeiculo");
    rdgrpTipo = nomeado(new QGroupBox(QStringLiteral("Tipo"), grpbxFiltro), "rdgrpTipo");
    m_tipo = new QButtonGroup(rdgrpTipo);
    auto *tipos = new QHBoxLayout(rdgrpTipo);
    const char *nomesTipo[] = {"Todas", "Aberto", "Finalizado"};
    for (int i = 0; i < 3; ++i) {
        auto *opcao = new QRadioButton(QLatin1String(nomesTipo[i]), rdgrpTipo);
        opcao->setObjectName(QStringLiteral("rdgrpTipo%1").arg(i));
        // The ids 0, 1 and 2 are cast to TipoHistorico in btbtnVisualizarClick, so the order of
        // nomesTipo has to follow that enum.
        m_tipo->addButton(opcao, i);
        tipos->addWidget(opcao);
    }
    m_tipo->button(0)->setChecked(true);
    btbtnVisualizar = nomeado(new qel::GlyphButton(QStringLiteral("Visualizar"), QStringLiteral("edit-find"), grpbxFiltro),
                              "btbtnVisualizar");
    btbtnVisualizar->setAutoDefault(false);
    auto *filtro = new QGridLayout(grpbxFiltro);
    filtro->addWidget(new QLabel(QStringLiteral("Cliente"), grpbxFiltro), 0, 0);
    filtro->addWidget(edtCodigoCliente, 0, 1);
    filtro->addWidget(BitBtn4, 0, 2);
    filtro->addWidget(edtNomeCliente, 0, 3);
    filtro->addWidget(new QLabel(QStringLiteral("Veículo/Equipamento"), grpbxFiltro), 1, 0);
    filtro->addWidget(edtPlaca, 1, 1);
    filtro->addWidget(BitBtn5, 1, 2);
    filtro->addWidget(edtDescricaoVeiculo, 1, 3);
    filtro->addWidget(rdgrpTipo, 0, 4, 2, 1);
    filtro->addWidget(btbtnVisualizar, 0, 5, 2, 1, Qt::AlignVCenter);
    filtro->setColumnStretch(3, 1);
    edtCodigoCliente->setMaximumWidth(110);
    edtPlaca->setMaximumWidth(110);

    auto *servicos = nomeado(new QGroupBox(QStringLiteral("Serviços"), this), "grpbxServicos");
    DBGrid1 = nomeado(new qel::DataGrid(servicos), "DBGrid1");
    (new QVBoxLayout(servicos))->addWidget(DBGrid1);
    auto *itens = nomeado(new QGroupBox(QStringLiteral("Itens de Serviço"), this), "grpbxItens");
    DBGrid2 = nomeado(new qel::DataGrid(itens), "DBGrid2");
    (new QVBoxLayout(itens))->addWidget(DBGrid2);

    lblDebito = nomeado(new QLabel(QStringLiteral("Cliente em débito"), this), "lblDebito");
    QFont negrito = lblDebito->font();
    negrito.setBold(true);
    negrito.setPointSizeF(negrito.pointSizeF() * 1.3);
    lblDebito->setFont(negrito);
    lblDebito->setStyleSheet(QStringLiteral("color: #c00000"));
    lblDebito->hide();
    const auto botao = [this](const char *nome, const char *texto, const char *icone) {
        QPushButton *b = nomeado(new qel::GlyphButton(QString::fromUtf8(texto), QLatin1String(icone), this), nome);
        b->setAutoDefault(false);
        return b;
    };
    BitBtn2 = botao("BitBtn2", "Excluir", "edit-delete");
    BitBtn3 = botao("BitBtn3", "Imprimir", "document-print");
    BitBtn1 = botao("BitBtn1", "Fechar", "window-close");
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(lblDebito);
    rodape->addStretch(1);
    rodape->addWidget(BitBtn2);
    rodape->addWidget(BitBtn3);
    rodape->addWidget(BitBtn1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grpbxFiltro);
    layout->addWidget(servicos, 3);
    layout->addWidget(itens, 2);
    layout->addLayout(rodape);
    resize(1000, 640);

    // The lists come before the connects below: setting a model gives a view a new selection
    // model, and the cursor signal is taken from that one. Setting another model later would cut
    // that connection. The field names must match those of consultaHistoricoOS.
    m_servicos = std::make_unique<Lista>(DBGrid1, QList<Coluna>{{"NUMOS", "Num. O.S.", 75},
                                                               {"DATAEMISSAO", "Data Emissão", 145},
                                                               {"NOME_CLI", "Nome do Cliente", 235},
                                                               {"PLACA", "Placa", 110},
                                                               {"MODELO", "Modelo Veiculo", 120},
                                                               {"ODOMETRO", "Odometro", 75},
                                                               {"TOTAL", "Val. total", 85, "#,0.00"},
                                                               {"FORMA_PAGAMENTO", "Forma Pagamento", 140}});
    m_itens = std::make_unique<Lista>(DBGrid2, QList<Coluna>{{"ORDEM", "Ordem", 50},
                                                            {"PRODUTO", "Código", 90},
                                                            {"DESCPRODUTO", "Descrição do Serviço", 300},
                                                            {"UNIDADE", "Unid.", 50},
                                                            {"QUANT", "Quant.", 65},
                                                            {"VALOR", "Valor Unitário", 95},
                                                            {"TOTAL", "Preço Total", 90, "#,0.00"},
                                                            {"EXECUTANTE", "Funcionário", 180}});

    // A title click selects its column; the list keeps its order.
    DBGrid1->setSortHook([this](int coluna, Qt::SortOrder) { DBGrid1TitleClick(coluna); });
    // An empty hook: a title click on the lines does nothing, and they stay in the order of their
    // query.
    DBGrid2->setSortHook([](int, Qt::SortOrder) {});
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            qel::guarded([this] { servicoMudou(); }));
    connect(DBGrid1, &qel::DataGrid::rowDoubleClicked, this, qel::guarded([this] { DBGrid1DblClick(); }));
    connect(BitBtn4, &QPushButton::clicked, this, qel::guarded([this] { BitBtn4Click(); }));
    connect(BitBtn5, &QPushButton::clicked, this, qel::guarded([this] { BitBtn5Click(); }));
    connect(btbtnVisualizar, &QPushButton::clicked, this, qel::guarded([this] { btbtnVisualizarClick(); }));
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn2, &QPushButton::clicked, this, qel::guarded([this] { BitBtn2Click(); }));
    connect(BitBtn3, &QPushButton::clicked, this, qel::guarded([this] { BitBtn3Click(); }));
}

TfrmConsultaHistoricoOS::~TfrmConsultaHistoricoOS()
{
    // The grids' models go before the rows they show.
    m_itens.reset();
    m_servicos.reset();
}

int TfrmConsultaHistoricoOS::quantidadeServicos() const
{
    return m_servicos->linhas.rowCount();
}

int TfrmConsultaHistoricoOS::quantidadeItens() const
{
    return m_itens->linhas.rowCount();
}

QVariant TfrmConsultaHistoricoOS::valorServico(const QString &campo) const
{
    return m_servicos->valor(DBGrid1->currentRow(), campo);
}

QVariant TfrmConsultaHistoricoOS::valorItem(int linha, const QString &campo) const
{
    return m_itens->valor(linha, campo);
}

// The empty text means "no order under the cursor", and the slots that act on an order test for it
// before they convert the number.
QString TfrmConsultaHistoricoOS::numeroAtual() const
{
    const QVariant numos = valorServico(QStringLiteral("NUMOS"));
    return numos.isValid() ? QString::number(numos.toInt()) : QString();
}

void TfrmConsultaHistoricoOS::BitBtn4Click()
{
    const search::ClienteEscolhido escolhido = search::PesquisarClienteAtivo(this, {90, 350, 200, 200, 120, 120});
    edtCodigoCliente->setText(escolhido.codigo);
    edtNomeCliente->setText(escolhido.nome);
    // With the focus back in the field, leaving it runs the usual check on the code just chosen.
    edtCodigoCliente->setFocus();
}

void TfrmConsultaHistoricoOS::BitBtn5Click()
{
    const QString cliente = AllTrim(edtCodigoCliente->text());
    // Only the customer's vehicles when a customer is given; the code is bound.
    const std::optional<int> codigo = documento::numeroInteiro(cliente);
    const QString onde = cliente.isEmpty() ? QString() : QStringLiteral(" where CLIENTE = :CLIENTE ");
    // Condition and parameter go together: both are empty without a customer, both present with
    // one. A customer code that is no number binds NULL, which matches no vehicle.
    const QVariantHash parametros = cliente.isEmpty()
        ? QVariantHash()
        : QVariantHash{{QStringLiteral("CLIENTE"), codigo ? QVariant(*codigo) : QVariant()}};
    qel::runModal<TfrmPesquisaRapidaPadrao>(
        this,
        [&](TfrmPesquisaRapidaPadrao &f) {
            f.CodigoCliente = cliente;
            f.ConfigurarPesquisa(QStringLiteral("Veículos"), QStringLiteral("VEICULO"), QStringLiteral(" ORDER BY PLACA "),
                                 onde, QStringLiteral("CHAVE, DESCRICAO, MODELO, MARCA, COR, KM "),
                                 QStringLiteral("CHAVE, DESCRICAO, MODELO, MARCA, COR, KM "),
                                 QStringLiteral("Código, Descrição,Modelo, Marca, Série, Horas/Km"), 6, 80, 240, 240,
                                 240, 240, 120, 0, 0, parametros);
        },
        [this](TfrmPesquisaRapidaPadrao &f, int) {
            // Closing the search without a choice keeps the vehicle already typed.
            if (!f.RetornoCodigo.isEmpty())
                edtPlaca->setText(f.RetornoCodigo);
        });
    edtPlaca->setFocus();
}

// The old name is cleared first, so a failed look-up does not leave another customer's name beside
// the new code. An empty code passes, since it means no filter. A code that is no number skips the
// database and ends in the same message as an unknown one.
bool TfrmConsultaHistoricoOS::edtCodigoClienteExit()
{
    edtNomeCliente->clear();
    const QString codigo = AllTrim(edtCodigoCliente->text());
    if (codigo.isEmpty())
        return true;
    const std::optional<int> numero = documento::numeroInteiro(codigo);
    const std::optional<QString> nome =
        numero ? nomeDe(QStringLiteral("select NOME_CLI from CLIENTE where CODIGO_CLI = :CODIGO"),
                        {{QStringLiteral("CODIGO"), *numero}}, "NOME_CLI")
               : std::nullopt;
    if (!nome) {
        qel::msg::warning(QStringLiteral("Cliente não encontrado! Tecle <ENTER>."), this);
        edtCodigoCliente->setFocus();
        return false;
    }
    edtNomeCliente->setText(*nome);
    return true;
}

// Works like edtCodigoClienteExit, but with a customer typed the vehicle must also belong to that
// customer: vehicle 7 of customer 12 counts as not found while the customer field says 15.
bool TfrmConsultaHistoricoOS::edtPlacaExit()
{
    edtDescricaoVeiculo->clear();
    const QString chave = AllTrim(edtPlaca->text());
    if (chave.isEmpty())
        return true;
    const std::optional<int> numero = documento::numeroInteiro(chave);
    std::optional<QString> descricao;
    if (numero) {
        const QString cliente = AllTrim(edtCodigoCliente->text());
        QVariantHash parametros{{QStringLiteral("CHAVE"), *numero}};
        QString sql = QStringLiteral("select DESCRICAO from VEICULO where CHAVE = :CHAVE");
        if (!cliente.isEmpty()) {
            const std::optional<int> codigo = documento::numeroInteiro(cliente);
            sql += QStringLiteral(" and CLIENTE = :CLIENTE");
            parametros.insert(QStringLiteral("CLIENTE"), codigo ? QVariant(*codigo) : QVariant());
        }
        descricao = nomeDe(sql, parametros, "DESCRICAO");
    }
    if (!descricao) {
        qel::msg::warning(QStringLiteral("Veículo não encontrado! Tecle <ENTER>."), this);
        edtPlaca->setFocus();
        return false;
    }
    edtDescricaoVeiculo->setText(*descricao);
    return true;
}

void TfrmConsultaHistoricoOS::btbtnVisualizarClick()
{
    // checkedId is -1 when no button is checked; qMax turns that into 0, the first choice.
    const auto tipo = static_cast<vendas::TipoHistorico>(qMax(0, m_tipo->checkedId()));
    // The lines go before the new orders arrive, so that lines of an earlier order do not stand
    // beside another list.
    m_itens->limpar();
    m_servicos->carregar(vendas::consultaHistoricoOS({edtCodigoCliente->text(), edtPlaca->text(), tipo}));
    m_carregado = true;
    if (quantidadeServicos() > 0)
        DBGrid1->setCurrentRow(0);
    // Called directly as well, because an empty list gives no cursor change and the label would
    // otherwise keep the state of the last order. If setting row 0 has already signalled, the same
    // lines are just loaded again.
    servicoMudou();
}

// Keeps the lines and the debt label in step with the order under the cursor; without an order
// both are cleared.
void TfrmConsultaHistoricoOS::servicoMudou()
{
    const QString numero = numeroAtual();
    if (numero.isEmpty()) {
        m_itens->limpar();
        lblDebito->hide();
        return;
    }
    m_itens->carregar(vendas::consultaLinhasOS(numero.toInt()));
    VerificarDebito(numero.toInt());
}

void TfrmConsultaHistoricoOS::VerificarDebito(int numos)
{
    lblDebito->setVisible(vendas::ordemEmDebito(Dados->Conexao, numos));
}

void TfrmConsultaHistoricoOS::DBGrid1TitleClick(int coluna)
{
    // Only the column changes; without a current row the first one is taken.
    const int linha = qMax(0, DBGrid1->currentRow());
    if (quantidadeServicos() > 0)
        DBGrid1->setCurrentIndex(DBGrid1->model()->index(linha, coluna));
}

void TfrmConsultaHistoricoOS::DBGrid1DblClick()
{
    const QString numero = numeroAtual();
    if (numero.isEmpty())
        return;
    // The number is handed over before accept closes the dialog.
    m_os.CarregarOrdemServico(numero);
    accept();
}

void TfrmConsultaHistoricoOS::BitBtn3Click()
{
    // Nothing is printed before a search has run or when it found no order.
    if (m_carregado && quantidadeServicos() > 0)
        m_os.ImprimirOrdemServico(numeroAtual());
}

void TfrmConsultaHistoricoOS::BitBtn2Click()
{
    if (!qel::msg::question(QStringLiteral("Confirma a exclusão da ordem de serviço?"), this) || !m_carregado)
        return;
    const QString recusa = QStringLiteral("O. S. não pode ser excluida! Tecle <ENTER>.");
    const QString numero = numeroAtual();
    if (numero.isEmpty()) {
        qel::msg::warning(recusa, this);
        return;
    }
    // The stored order decides, not the list: it may have been finished meanwhile.
    switch (vendas::excluirOrdemServico(*Dados, numero.toInt(), this)) {
    case vendas::ExclusaoOS::Finalizada:
        qel::msg::warning(recusa, this);
        return;
    // No message is added here and the list stays as it is.
    case vendas::ExclusaoOS::Falhou:
        return;
    // Warned about, then treated like a deletion: the row on screen is out of date, so the list is
    // loaded again.
    case vendas::ExclusaoOS::Ausente:
        qel::msg::warning(QString::fromUtf8(data::kMsgAlteradoPorOutro), this);
        break;
    case vendas::ExclusaoOS::Excluida:
        break;
    }
    // The order leaves the list; the cursor stays about where it was.
    const int linha = DBGrid1->currentRow();
    // The row is remembered before this call, which puts the cursor back on row 0. With five
    // orders and row 4 deleted, four remain and min(4, 3) selects row 3. The reload uses the
    // filter as it stands now.
    btbtnVisualizarClick();
    if (quantidadeServicos() > 0)
        DBGrid1->setCurrentRow(qMin(linha, quantidadeServicos() - 1));
}

bool TfrmConsultaHistoricoOS::eventFilter(QObject *watched, QEvent *event)
{
    // The check may show a message and set the focus again, which can raise further leave events;
    // m_conferindo keeps the check from starting inside itself. The event goes on to the base
    // class in either case.
    if (!m_conferindo && qel::leavesField(event) && (watched == edtCodigoCliente || watched == edtPlaca)) {
        m_conferindo = true;
        qel::guarded([this, watched] {
            if (watched == edtCodigoCliente)
                edtCodigoClienteExit();
            else
                edtPlacaExit();
        })();
        m_conferindo = false;
    }
    return qel::QelForm::eventFilter(watched, event);
}
