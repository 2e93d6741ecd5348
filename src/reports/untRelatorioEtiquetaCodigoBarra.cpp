/*
 * Keeps an editable list of products with a label quantity each and prints it in two ways: as a
 * page report or as bytes sent to a label printer. Rows enter through a registration period or one
 * by one through the code edit, and both paths end in adicionar, which writes to clntdtstDados.
 * The grid edits that same dataset through ModeloEditavel, and the total is recalculated from it.
 * The second tab holds the printer settings, loaded on the first show, saved on request and read
 * straight from the controls when printing.
 */
#include "reports/untRelatorioEtiquetaCodigoBarra.h"

#include "data/untDados.h"
#include "kit/cadastro/CampoPesquisa.h"
#include "kit/impressao/ModelosRelatorio.h"
#include "kit/impressao/RelatorioConsulta.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/TableModel.h"
#include "platform/format/DisplayFormat.h"
#include "platform/labels/LabelPort.h"
#include "platform/report/DataSource.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DataGrid.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/FormBuilder.h"
#include "platform/widgets/GlyphButton.h"
#include "platform/widgets/LeaveField.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/SearchEdit.h"
#include "util/Configuracao.h"
#include "util/untBiblioteca.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

// One layout file serves both printing and the layout editor, so an edited layout is what the next
// print loads.
const QString kArquivo = QStringLiteral("Etiqueta.fr3");
// Asks for products without an id, so its purpose is to bring the columns of the list rather than
// products. The stock column is renamed QUANTIDADE to give the label count a numeric field.
const QString kLista = QStringLiteral(
    "Select DESCRICAO_PRODUTO, PRECO_VENDA, ID_PRODUTO, ESTOQUE_FISICO AS QUANTIDADE, CODIGO_EXTERNO, PESO_PRODUTO "
    "from PRODUTO where ID_PRODUTO is null order by DESCRICAO_PRODUTO");
// The column name is put in by arg from a fixed pair in cmbedtCodigoProdutoExit; the typed code
// goes in as a parameter, never into the SQL text.
const QString kProduto = QStringLiteral(
    "Select ID_PRODUTO, DESCRICAO_PRODUTO, PRECO_VENDA, CODIGO_EXTERNO, PESO_PRODUTO from PRODUTO where %1 = :CODIGO");
const QString kNaoExistem = QStringLiteral("Não existem etiquetas a serem impressas.");

// The list's cells edited in place; a quantity is a whole number of 0 or more.
class ModeloEditavel : public ds::TableModel {
public:
    using ds::TableModel::TableModel;
    // Adds editing to what the base model allows for a real cell, and nothing for an invalid
    // index.
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        return ds::TableModel::flags(index) | (index.isValid() ? Qt::ItemIsEditable : Qt::NoItemFlags);
    }
    // Checks and converts the typed value first and touches the dataset afterwards, so a refused
    // value returns false and leaves the row as it was.
    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        ds::ClientDataSet *dados = dataSet();
        if (!dados || !index.isValid() || role != Qt::EditRole)
            return false;
        // The column is known by its field name, not its position, so columns may be moved in the
        // grid without changing these rules.
        const QString campo = headerData(index.column(), Qt::Horizontal, FieldNameRole).toString();
        QVariant novo = value;
        if (campo == u"QUANTIDADE") {
            bool ok = false;
            // Points are dropped as thousands separators: "1.200" becomes 1200. Text such as "2,5"
            // fails the conversion and "-1" is refused by the next test.
            const int quantidade = AllTrim(value.toString()).remove(QLatin1Char('.')).toInt(&ok);
            if (!ok || quantidade < 0)
                return false;
            novo = double(quantidade);
        } else if (campo == u"PRECO_VENDA") {
            const auto preco = qel::fmt::parseMoney(value.toString());
            if (!preco)
                return false;
            novo = preco->toDouble();
        }
        // Records count from 1 and model rows from 0, so row 0 is record 1. The record must be
        // current before edit, which acts on the current one.
        dados->setRecNo(index.row() + 1);
        dados->edit();
        ds::Field &f = dados->fieldByName(campo);
        // Text is cut to the size of a field that has one. Quantity and price are already double
        // here and pass uncut.
        f.setValue(f.size() > 0 && novo.typeId() == QMetaType::QString ? novo.toString().left(f.size()) : novo);
        dados->post();
        return true;
    }
};

// A narrow edit for a setting. No validator is attached, so its content is handled as plain text
// when read and saved.
QLineEdit *numero(QWidget *pai, const QString &nome)
{
    QLineEdit *e = qel::FormBuilder::lineEdit(pai, nome);
    e->setMaximumWidth(70);
    return e;
}

// Gives the stored text of a setting without the table's default, so that a missing key can be
// told from a chosen value.
QString ini(Chave chave)
{
    const ItemConfiguracao &i = Configuracao::item(chave);
    return LerIni(ArquivoConfig(), QLatin1String(i.secao), QLatin1String(i.nome));
}

} // namespace

// Builds both tabs, then the dataset model, and connects the signals last. The order matters in
// places: the total edit must exist before the list is opened, and the model must be in the grid
// before its selection is followed.
TfrmRelatorioEtiquetaCodigoBarra::TfrmRelatorioEtiquetaCodigoBarra(QWidget *parent)
    : qel::QelForm(parent)
    , clntdtstDados(std::make_unique<ds::ClientDataSet>(Dados->Conexao))
{
    setObjectName(QStringLiteral("frmRelatorioEtiquetaCodigoBarra"));
    setWindowTitle(QStringLiteral("Gerador de Etiquetas - Código de Barras"));
    setEscapeAction(qel::QelForm::EscapeAction::Close);
    auto *layout = new QVBoxLayout(this);
    pgctrlEtiqueta = new QTabWidget(this);
    pgctrlEtiqueta->setObjectName(QStringLiteral("pgctrlEtiqueta"));
    layout->addWidget(pgctrlEtiqueta, 1);

    // ---- "Imprimir Etiqueta" ----
    auto *imprimir = new QWidget(pgctrlEtiqueta);
    imprimir->setObjectName(QStringLiteral("tbshtImprimir"));
    pgctrlEtiqueta->addTab(imprimir, QStringLiteral("Imprimir Etiqueta"));
    auto *l1 = new QVBoxLayout(imprimir);
    auto *gerar = new QGroupBox(QStringLiteral("Gerar etiquetas dos produtos cadastrados"), imprimir);
    auto *lg = new QHBoxLayout(gerar);
    dtedtDataInicial = qel::FormBuilder::date(gerar, QStringLiteral("dtedtDataInicial"));
    dtedtDataFinal = qel::FormBuilder::date(gerar, QStringLiteral("dtedtDataFinal"));
    btbtnGeraEtiqueta = new QPushButton(QStringLiteral("Gerar Etiquetas"), gerar);
    btbtnGeraEtiqueta->setObjectName(QStringLiteral("btbtnGeraEtiqueta"));
    lg->addWidget(new QLabel(QStringLiteral("Período :"), gerar));
    lg->addWidget(dtedtDataInicial);
    lg->addWidget(new QLabel(QStringLiteral("até"), gerar));
    lg->addWidget(dtedtDataFinal);
    lg->addWidget(btbtnGeraEtiqueta);
    lg->addStretch();
    l1->addWidget(gerar);

    auto *manual = new QGroupBox(QStringLiteral("Lançar produtos manualmente"), imprimir);
    auto *lm = new QGridLayout(manual);
    cmbedtCodigoProduto = new cadastro::CampoPesquisa(search::Entidade::Produto, QStringLiteral("cmbedtCodigoProduto"),
                                                      QStringLiteral("edtDescricaoMateria"), manual);
    // The frame's own look-up on leaving is turned off below; cmbedtCodigoProdutoExit takes over
    // because it also fills m_achado for the add button.
    cmbedtCodigoProduto->enterPesquisa = true;
    cmbedtCodigoProduto->gravarChave = true;
    cmbedtCodigoProduto->consultarAoSair = false; // by code, then by bar-code number (below)
    cmbedtCodigoProduto->codigo->setMaxLength(14);
    edtDescricaoMateria = cmbedtCodigoProduto->descricao;
    crrncedtQuantidade = qel::FormBuilder::currency(manual, QStringLiteral("crrncedtQuantidade"), QStringLiteral("#,0"));
    crrncedtQuantidade->setValue(1.0);
    btbtnAdicionar = new QPushButton(QStringLiteral("Adicionar"), manual);
    btbtnAdicionar->setObjectName(QStringLiteral("btbtnAdicionar"));
    lm->addWidget(new QLabel(QStringLiteral("Código"), manual), 0, 0);
    lm->addWidget(new QLabel(QStringLiteral("Quantidade"), manual), 0, 1);
    lm->addWidget(cmbedtCodigoProduto, 1, 0);
    lm->addWidget(crrncedtQuantidade, 1, 1);
    lm->addWidget(btbtnAdicionar, 1, 2);
    lm->setColumnStretch(0, 1);
    l1->addWidget(manual);

    dbgrdDados = new qel::DataGrid(imprimir);
    dbgrdDados->setObjectName(QStringLiteral("dbgrdDados"));
    l1->addWidget(dbgrdDados, 1);
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(new QLabel(QStringLiteral("Selecione e pressione DELETE para excluir."), imprimir));
    BitBtn1 = new QPushButton(QStringLiteral("Limpar"), imprimir);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    rodape->addWidget(BitBtn1);
    rodape->addStretch();
    rodape->addWidget(new QLabel(QStringLiteral("Total Etiquetas :"), imprimir));
    // Created before abrirLista is called further down, because that call already writes the total
    // into this edit.
    crrncedtTotalEtiqueta = qel::FormBuilder::currency(imprimir, QStringLiteral("crrncedtTotalEtiqueta"), QStringLiteral("#,0"));
    crrncedtTotalEtiqueta->setReadOnly(true);
    rodape->addWidget(crrncedtTotalEtiqueta);
    l1->addLayout(rodape);
    auto *botoes = new QHBoxLayout;
    btbtnImprimeEtiquetaJoia = new QPushButton(QStringLiteral("Imprimir Etiquetas Jóia"), imprimir);
    btbtnImprimeEtiquetaJoia->setObjectName(QStringLiteral("btbtnImprimeEtiquetaJoia"));
    btbtnImprimirEtiqueta = new QPushButton(QStringLiteral("Imprimir Etiquetas (Pimaco : 9999)"), imprimir);
    btbtnImprimirEtiqueta->setObjectName(QStringLiteral("btbtnImprimirEtiqueta"));
    // Without this policy Qt doesn't emit customContextMenuRequested, and the menu that opens the
    // layout editor wouldn't appear.
    btbtnImprimirEtiqueta->setContextMenuPolicy(Qt::CustomContextMenu);
    botoes->addWidget(btbtnImprimeEtiquetaJoia);
    botoes->addWidget(btbtnImprimirEtiqueta);
    l1->addLayout(botoes);

    // ---- "Configurações Etiqueta Jóia" ----
    auto *config = new QWidget(pgctrlEtiqueta);
    config->setObjectName(QStringLiteral("tbshtConfiguracao"));
    pgctrlEtiqueta->addTab(config, QStringLiteral("Configurações Etiqueta Jóia"));
    auto *l2 = new QVBoxLayout(config);
    auto *grupos = new QHBoxLayout;
    l2->addLayout(grupos);
    auto *etq = new QGroupBox(QStringLiteral(" Configura Etiqueta:  "), config);
    auto *le = new QGridLayout(etq);
    cbModelo = qel::FormBuilder::comboBox(etq, QStringLiteral("cbModelo"), {}, false);
    cbDPI = qel::FormBuilder::comboBox(etq, QStringLiteral("cbDPI"), {}, false);
    // Editable, unlike the two lists above, so a port that isn't offered can be typed, and
    // setEditText can show a stored one.
    cbPorta = qel::FormBuilder::comboBox(etq, QStringLiteral("cbPorta"), {}, true);
    ckMemoria = qel::FormBuilder::checkBox(etq, QStringLiteral("ckMemoria"), QStringLiteral("Limpar Memória"));
    eAvanco = numero(etq, QStringLiteral("eAvanco"));
    le->addWidget(new QLabel(QStringLiteral("Modelo:"), etq), 0, 0);
    le->addWidget(cbModelo, 0, 1);
    le->addWidget(new QLabel(QStringLiteral("DPI Impressora"), etq), 1, 0);
    le->addWidget(cbDPI, 1, 1);
    le->addWidget(new QLabel(QStringLiteral("Porta Impressora"), etq), 2, 0);
    le->addWidget(cbPorta, 2, 1);
    le->addWidget(ckMemoria, 3, 0, 1, 2);
    le->addWidget(new QLabel(QStringLiteral("Avanço Etq:"), etq), 4, 0);
    le->addWidget(eAvanco, 4, 1);
    grupos->addWidget(etq);

    auto *barras = new QGroupBox(QStringLiteral(" Configura Cod. Barras: "), config);
    auto *lb = new QGridLayout(barras);
    edtTipocodigoBarra = numero(barras, QStringLiteral("edtTipocodigoBarra"));
    edtLarg1 = numero(barras, QStringLiteral("edtLarg1"));
    edtLarg2 = numero(barras, QStringLiteral("edtLarg2"));
    lb->addWidget(new QLabel(QStringLiteral("Tipo Código:"), barras), 0, 0);
    lb->addWidget(edtTipocodigoBarra, 0, 1);
    lb->addWidget(new QLabel(QStringLiteral("Larg. 1"), barras), 1, 0);
    lb->addWidget(edtLarg1, 1, 1);
    lb->addWidget(new QLabel(QStringLiteral("Larg. 2"), barras), 2, 0);
    lb->addWidget(edtLarg2, 2, 1);
    // These are the values to be typed in the code type edit; the text goes on unchanged to the
    // settings.
    auto *legenda = new QLabel(QStringLiteral("1 - Code 128\n2 - Interleaved 2 of 5\n3 - Code 39\nE80 - EAN-8\nE30 - EAN-13"), barras);
    legenda->setObjectName(QStringLiteral("lblLegenda"));
    lb->addWidget(legenda, 0, 2, 3, 1);
    grupos->addWidget(barras);

    auto *alinhamento = new QGroupBox(QStringLiteral("Alinhamento "), config);
    auto *la = new QGridLayout(alinhamento);
    EsquerdaDescricao = numero(alinhamento, QStringLiteral("EsquerdaDescricao"));
    EsquerdaCodigo = numero(alinhamento, QStringLiteral("EsquerdaCodigo"));
    EsquerdaCodBarra = numero(alinhamento, QStringLiteral("EsquerdaCodBarra"));
    EsquerdaRazao = numero(alinhamento, QStringLiteral("EsquerdaRazao"));
    EsquerdaPreco = numero(alinhamento, QStringLiteral("EsquerdaPreco"));
    edtAlturaCodigo = numero(alinhamento, QStringLiteral("edtAlturaCodigo"));
    edtAlturaBarra = numero(alinhamento, QStringLiteral("edtAlturaBarra"));
    edtAlturaPreco = numero(alinhamento, QStringLiteral("edtAlturaPreco"));
    edtFonteCodigo = numero(alinhamento, QStringLiteral("edtFonteCodigo"));
    edtFontePreco = numero(alinhamento, QStringLiteral("edtFontePreco"));
    la->addWidget(new QLabel(QStringLiteral("Esquerda"), alinhamento), 0, 1);
    la->addWidget(new QLabel(QStringLiteral("Altura"), alinhamento), 0, 2);
    la->addWidget(new QLabel(QStringLiteral("Fonte :"), alinhamento), 0, 3);
    const QStringList linhas = {QStringLiteral("Descrição :"), QStringLiteral("Código :"), QStringLiteral("Cód. Barra :"),
                                QStringLiteral("Razão :"), QStringLiteral("Preço :")};
    for (int i = 0; i < linhas.size(); ++i)
        la->addWidget(new QLabel(linhas.at(i), alinhamento), i + 1, 0);
    la->addWidget(EsquerdaDescricao, 1, 1);
    la->addWidget(EsquerdaCodigo, 2, 1);
    la->addWidget(edtAlturaCodigo, 2, 2);
    la->addWidget(edtFonteCodigo, 2, 3);
    la->addWidget(EsquerdaCodBarra, 3, 1);
    la->addWidget(edtAlturaBarra, 3, 2);
    la->addWidget(EsquerdaRazao, 4, 1);
    la->addWidget(EsquerdaPreco, 5, 1);
    la->addWidget(edtAlturaPreco, 5, 2);
    la->addWidget(edtFontePreco, 5, 3);
    grupos->addWidget(alinhamento);
    auto *acoes = new QHBoxLayout;
    btbtnRestaurar = new QPushButton(QStringLiteral("Restaurar Padrão"), config);
    btbtnRestaurar->setObjectName(QStringLiteral("btbtnRestaurar"));
    btbtnSalvaConfiguracao = new QPushButton(QStringLiteral("Salvar configuração"), config);
    btbtnSalvaConfiguracao->setObjectName(QStringLiteral("btbtnSalvaConfiguracao"));
    acoes->addWidget(btbtnRestaurar);
    acoes->addWidget(btbtnSalvaConfiguracao);
    acoes->addWidget(new QLabel(QStringLiteral("Salve a configuração antes de imprimir a etiqueta."), config));
    acoes->addStretch();
    l2->addLayout(acoes);
    l2->addStretch();

    auto *fim = new qel::ButtonBar(this);
    BitBtn3 = fim->add(QStringLiteral("BitBtn3"), QStringLiteral("Fechar"), QStringLiteral("window-close"));
    layout->addLayout(fim);

    // The form is the model's parent, while the dataset belongs to a unique_ptr of the form. The
    // destructor has to deal with that difference.
    m_modelo = new ModeloEditavel(clntdtstDados.get(), this);
    abrirLista();
    dbgrdDados->setModel(m_modelo);
    // Has to come after setModel, since a Qt view gets a new selection model with each model it is
    // given.
    m_modelo->follow(dbgrdDados->selectionModel());
    // The last two columns have no title and width 0: the id and the weight stay in the model
    // without taking up room.
    dbgrdDados->setColumns({{QStringLiteral("CODIGO_EXTERNO"), QStringLiteral("Cód. Barra"), 120},
                            {QStringLiteral("DESCRICAO_PRODUTO"), QStringLiteral("Descrição do Produto"), 330},
                            {QStringLiteral("PRECO_VENDA"), QStringLiteral("Preço"), 90},
                            {QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade"), 80},
                            {QStringLiteral("ID_PRODUTO"), QString(), 0},
                            {QStringLiteral("PESO_PRODUTO"), QString(), 0}});
    dbgrdDados->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                | QAbstractItemView::AnyKeyPressed);
    dbgrdDados->installEventFilter(this);
    // Cell edits, resets, insertions and removals each lead to a new total, whichever part of the
    // form caused them.
    connect(m_modelo, &QAbstractItemModel::dataChanged, this, [this] { atualizarTotal(); });
    connect(m_modelo, &QAbstractItemModel::modelReset, this, [this] { atualizarTotal(); });
    connect(m_modelo, &QAbstractItemModel::rowsInserted, this, [this] { atualizarTotal(); });
    connect(m_modelo, &QAbstractItemModel::rowsRemoved, this, [this] { atualizarTotal(); });

    qel::onLeave(cmbedtCodigoProduto->codigo, [this] { cmbedtCodigoProdutoExit(); });
    cmbedtCodigoProduto->focoEncontrado = crrncedtQuantidade;
    connect(btbtnGeraEtiqueta, &QPushButton::clicked, this, qel::guarded([this] { btbtnGeraEtiquetaClick(); }));
    connect(btbtnAdicionar, &QPushButton::clicked, this, qel::guarded([this] { btbtnAdicionarClick(); }));
    connect(BitBtn1, &QPushButton::clicked, this, qel::guarded([this] { BitBtn1Click(); }));
    connect(btbtnImprimirEtiqueta, &QPushButton::clicked, this, qel::guarded([this] { btbtnImprimirEtiquetaClick(); }));
    connect(btbtnImprimirEtiqueta, &QWidget::customContextMenuRequested, this, [this](const QPoint &onde) {
        QMenu menu(this);
        menu.addAction(QStringLiteral("Editar layout da Etiqueta"), this,
                       qel::guarded([this] { EditarlayoutdoOramento1Click(); }));
        menu.exec(btbtnImprimirEtiqueta->mapToGlobal(onde));
    });
    connect(btbtnImprimeEtiquetaJoia, &QPushButton::clicked, this,
            qel::guarded([this] { btbtnImprimeEtiquetaJoiaClick(); }));
    connect(btbtnSalvaConfiguracao, &QPushButton::clicked, this,
            qel::guarded([this] { btbtnSalvaConfiguracaoClick(); }));
    connect(btbtnRestaurar, &QPushButton::clicked, this, qel::guarded([this] { btbtnRestaurarClick(); }));
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::close);
    resize(820, 600);
}

// Members of the form are destroyed before the QObject base deletes its children, so clntdtstDados
// goes while m_modelo still exists. Signals from the model in that interval would call
// atualizarTotal on a form already half gone.
TfrmRelatorioEtiquetaCodigoBarra::~TfrmRelatorioEtiquetaCodigoBarra()
{
    delete dbgrdDados; // the grid asks its model while it goes
    disconnect(m_modelo, nullptr, this, nullptr); // the rows go before the model
}

// FormShow runs on the first show alone. Hiding and showing the form again keeps the rows and the
// settings on screen.
void TfrmRelatorioEtiquetaCodigoBarra::showEvent(QShowEvent *event)
{
    qel::QelForm::showEvent(event);
    if (!m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
}

// Fills the lists before carregarAjustes selects in them, as an index means nothing in an empty
// combo. The period starts as today on both ends.
void TfrmRelatorioEtiquetaCodigoBarra::FormShow()
{
    cbModelo->clear();
    // The position in this list is what gets saved and sent: 0 is etqNenhum and 4 is etqEpl2.
    // Changing the order would change the meaning of stored settings.
    cbModelo->addItems({QStringLiteral("etqNenhum"), QStringLiteral("etqPpla"), QStringLiteral("etqPplb"),
                        QStringLiteral("etqZPLII"), QStringLiteral("etqEpl2")});
    cbDPI->clear();
    cbDPI->addItems({QStringLiteral("dpi203"), QStringLiteral("dpi300"), QStringLiteral("dpi600")});
    cbPorta->clear();
    // Ports found on the machine come first, followed by fixed names and two text files that can
    // take the output instead.
    cbPorta->addItems(qel::labels::serialPorts());
    cbPorta->addItems({QStringLiteral("LPT1"), QStringLiteral("LPT2"), QStringLiteral("LPT3"), QStringLiteral("/dev/ttyS0"),
                       QStringLiteral("/dev/ttyS1"), QStringLiteral("/dev/ttyUSB0"), QStringLiteral("/dev/ttyUSB1"),
                       QStringLiteral("c:\\temp\\etq.txt"), QStringLiteral("/tmp/etq.txt")});
    pgctrlEtiqueta->setCurrentIndex(0);
    abrirLista();
    carregarAjustes();
    dtedtDataInicial->setDate(QDate::currentDate());
    dtedtDataFinal->setDate(QDate::currentDate());
}

// Empties the list by opening its query again; it serves the constructor, the first show and the
// clear button. The total is updated at the end, so it falls back with the rows.
void TfrmRelatorioEtiquetaCodigoBarra::abrirLista()
{
    clntdtstDados->setIndexFieldNames(QString()); // the order is set again once the fields are there
    clntdtstDados->close();
    clntdtstDados->setSql(kLista);
    clntdtstDados->open();
    // Keeps the rows in order of description, so a new one doesn't necessarily stand last.
    clntdtstDados->setIndexFieldNames(QStringLiteral("DESCRICAO_PRODUTO"));
    atualizarTotal();
}

// Brings the stored settings into the controls. The lists must already be filled, which FormShow
// sees to.
void TfrmRelatorioEtiquetaCodigoBarra::carregarAjustes()
{
    // A missing or foreign model or resolution is "none selected", read as
    // stored (not through the table's default); the other keys still load.
    const auto indice = [](Chave chave, int maximo) {
        // With a maximum of 2, a stored "1" gives 1, while "7", "abc" and an empty text all give
        // -1, which leaves the combo with nothing selected.
        bool ok = false;
        const int i = AllTrim(ini(chave)).toInt(&ok);
        return ok && i >= 0 && i <= maximo ? i : -1;
    };
    cbModelo->setCurrentIndex(indice(Chave::ZebraModelo, 4));
    cbDPI->setCurrentIndex(indice(Chave::ZebraDpi, 2));
    // The others: a missing key shows the value the tab starts with (the table's default).
    ckMemoria->setChecked(Configuracao::flag(Chave::ZebraMemoria));
    const auto texto = [](Chave chave) { return Configuracao::texto(chave); };
    edtTipocodigoBarra->setText(texto(Chave::ZebraTipoCodigoBarra));
    // Sets the text instead of choosing an entry, so a stored port that isn't in the list still
    // shows.
    cbPorta->setEditText(texto(Chave::ZebraPortaImpressora));
    EsquerdaDescricao->setText(texto(Chave::ZebraEsquerdaDescricao));
    EsquerdaCodigo->setText(texto(Chave::ZebraEsquerdaCodigo));
    EsquerdaCodBarra->setText(texto(Chave::ZebraEsquerdaCodBarra));
    EsquerdaRazao->setText(texto(Chave::ZebraEsquerdaRazao));
    EsquerdaPreco->setText(texto(Chave::ZebraEsquerdaPreco));
    eAvanco->setText(texto(Chave::ZebraAvancoEtiqueta));
    edtAlturaCodigo->setText(texto(Chave::ZebraAlturaCodigo));
    edtAlturaBarra->setText(texto(Chave::ZebraAlturaBarra));
    edtAlturaPreco->setText(texto(Chave::ZebraAlturaPreco));
    edtFonteCodigo->setText(texto(Chave::ZebraFonteCodigo));
    edtFontePreco->setText(texto(Chave::ZebraFontePreco));
    edtLarg1->setText(texto(Chave::ZebraLarguraBarra1));
    edtLarg2->setText(texto(Chave::ZebraLarguraBarra2));
}

// Copies the rows into plain items, one per row and with the quantity kept as a number. Total and
// both kinds of print read the list through here.
QList<etiquetas::ItemEtiqueta> TfrmRelatorioEtiquetaCodigoBarra::itens() const
{
    QList<etiquetas::ItemEtiqueta> lista;
    const ds::ClientDataSet &d = *clntdtstDados;
    if (!d.isActive())
        return lista; // between the close and the open of "Limpar"
    // Reads by row number, so the current record, and with it the grid's selection, has no part in
    // the copy.
    const auto v = [&](int linha, const char *nome) { return d.valueAt(linha, d.fieldByName(QLatin1String(nome)).index()); };
    // Quantities are stored as double and rounded to the nearest whole number here, so 2.6 would
    // count as 3.
    for (int linha = 0; linha < d.recordCount(); ++linha)
        lista.append({v(linha, "ID_PRODUTO").toString(), v(linha, "DESCRICAO_PRODUTO").toString(),
                      v(linha, "PRECO_VENDA").toDouble(), int(std::lround(v(linha, "QUANTIDADE").toDouble())),
                      v(linha, "CODIGO_EXTERNO").toString(), v(linha, "PESO_PRODUTO").toDouble()});
    return lista;
}

// Repeats each item as often as its quantity says: quantities 2, 0 and 3 give five entries, with
// none for the second product.
QList<etiquetas::ItemEtiqueta> TfrmRelatorioEtiquetaCodigoBarra::etiquetasPagina() const
{
    QList<etiquetas::ItemEtiqueta> rotulos;
    for (const etiquetas::ItemEtiqueta &item : itens())
        for (int i = 0; i < item.quantidade; ++i)
            rotulos.append(item);
    return rotulos;
}

void TfrmRelatorioEtiquetaCodigoBarra::atualizarTotal()
{
    // A negative quantity counts as 0, which agrees with etiquetasPagina, whose loop adds nothing
    // for it.
    int total = 0;
    for (const etiquetas::ItemEtiqueta &item : itens())
        total += std::max(0, item.quantidade);
    crrncedtTotalEtiqueta->setValue(double(total));
}

// The common end of both ways to enter a product. It doesn't look for an existing row, so adding
// the same product twice gives two rows.
void TfrmRelatorioEtiquetaCodigoBarra::adicionar(const etiquetas::ItemEtiqueta &item)
{
    ds::ClientDataSet &d = *clntdtstDados;
    d.append();
    const auto gravar = [&](const char *nome, const QVariant &valor) {
        ds::Field &campo = d.fieldByName(QLatin1String(nome));
        campo.setValue(valor);
    };
    gravar("ID_PRODUTO", item.idProduto);
    gravar("DESCRICAO_PRODUTO", item.descricao);
    gravar("PRECO_VENDA", item.preco);
    gravar("QUANTIDADE", double(item.quantidade));
    // An empty bar-code number is stored as null rather than as empty text.
    gravar("CODIGO_EXTERNO", item.codigoExterno.isEmpty() ? QVariant() : QVariant(item.codigoExterno));
    // Weight becomes null when it is 0 and there is no bar-code number, as with the generated
    // rows. A product that has a number keeps its 0.
    gravar("PESO_PRODUTO", item.codigoExterno.isEmpty() && item.peso == 0 ? QVariant() : QVariant(item.peso));
    d.post();
    atualizarTotal();
}

// Adds a row for each product registered in the period that has labels to print, with the quantity
// taken from its stock. Rows already in the list stay.
void TfrmRelatorioEtiquetaCodigoBarra::btbtnGeraEtiquetaClick()
{
    // A blank or invalid date on either side ends the action without a message and leaves the list
    // alone.
    if (qel::fmt::isBlankDate(dtedtDataInicial->text()) || qel::fmt::isBlankDate(dtedtDataFinal->text())
        || !dtedtDataInicial->hasValidDate() || !dtedtDataFinal->hasValidDate())
        return;
    // This dataset belongs to the data module and is also used by the product look-up, so it is
    // closed before its SQL changes and again after the reading.
    ds::ClientDataSet &s = *Dados->ClienteSecundario;
    s.close();
    // Both limits are included, so the same date on both sides asks for the products registered on
    // that day.
    s.setSql(QStringLiteral("Select ID_PRODUTO, DESCRICAO_PRODUTO, PRECO_VENDA, ESTOQUE_CONTABIL from PRODUTO where "
                            "DATA_CADASTRO >=:P1 AND DATA_CADASTRO <=:P2 order by DESCRICAO_PRODUTO"));
    s.setParam(QStringLiteral("P1"), dtedtDataInicial->date());
    s.setParam(QStringLiteral("P2"), dtedtDataFinal->date());
    s.open();
    // Products are gathered here first, so the shared dataset is already closed when adicionar
    // begins to change the list and the screen.
    QList<etiquetas::ItemEtiqueta> novos;
    for (s.first(); !s.eof(); s.next()) {
        // A count of 0 or less gives no row. The bar-code number stays empty and the weight 0,
        // which adicionar turns into nulls.
        const int quantidade = etiquetas::etiquetasDoEstoque(s.fieldByName(QStringLiteral("ESTOQUE_CONTABIL")).asFloat());
        if (quantidade > 0)
            novos.append({s.fieldByName(QStringLiteral("ID_PRODUTO")).asString(),
                          s.fieldByName(QStringLiteral("DESCRICAO_PRODUTO")).asString(),
                          s.fieldByName(QStringLiteral("PRECO_VENDA")).asFloat(), quantidade, QString(), 0});
    }
    s.close();
    for (const etiquetas::ItemEtiqueta &item : novos)
        adicionar(item);
    // Each append made the new row current; this brings the list back to its first row.
    clntdtstDados->first();
}

// Looks the typed text up as a product id and then as a bar-code number, and leaves the result in
// m_achado for the add button.
void TfrmRelatorioEtiquetaCodigoBarra::cmbedtCodigoProdutoExit()
{
    const QString codigo = cmbedtCodigoProduto->codigo->text();
    // Forgotten before anything else, so a blank or unknown code can't leave the previous product
    // ready to be added.
    m_achado.reset();
    if (AllTrim(codigo).isEmpty())
        return;
    ds::ClientDataSet &s = *Dados->ClienteSecundario;
    // The id has priority: a text that is the id of one product and the bar-code number of another
    // finds the first.
    for (const QString &coluna : {QStringLiteral("ID_PRODUTO"), QStringLiteral("CODIGO_EXTERNO")}) {
        s.close();
        s.setSql(kProduto.arg(coluna));
        s.setParam(QStringLiteral("CODIGO"), codigo);
        s.open();
        if (!s.isEmpty()) {
            // The quantity is 0 for now; btbtnAdicionarClick puts in the one from the edit.
            m_achado = etiquetas::ItemEtiqueta{s.fieldByName(QStringLiteral("ID_PRODUTO")).asString(),
                                               s.fieldByName(QStringLiteral("DESCRICAO_PRODUTO")).asString(),
                                               s.fieldByName(QStringLiteral("PRECO_VENDA")).asFloat(), 0,
                                               s.fieldByName(QStringLiteral("CODIGO_EXTERNO")).asString(),
                                               s.fieldByName(QStringLiteral("PESO_PRODUTO")).asFloat()};
            s.close();
            edtDescricaoMateria->setText(m_achado->descricao);
            // The id replaces whatever was typed. The add button compares this text with m_achado
            // to know whether the result still applies.
            cmbedtCodigoProduto->codigo->setText(m_achado->idProduto);
            crrncedtQuantidade->setFocus();
            return;
        }
    }
    // Reached when neither column matched. The focus returns to the code so that it can be
    // corrected.
    s.close();
    edtDescricaoMateria->clear();
    qel::msg::plain(QStringLiteral("Produto não encontrado! Informe corretamente."), this);
    cmbedtCodigoProduto->codigo->setFocus();
}

// Adds the product in the edit to the list and prepares the edits for the next one. With a blank
// code nothing is added and the edits are just reset.
void TfrmRelatorioEtiquetaCodigoBarra::btbtnAdicionarClick()
{
    if (!AllTrim(cmbedtCodigoProduto->codigo->text()).isEmpty()) {
        // After a normal look-up the text equals the id found and no second query is made. If the
        // edit was changed without being left, the look-up runs now.
        if (!m_achado || m_achado->idProduto != cmbedtCodigoProduto->codigo->text())
            cmbedtCodigoProdutoExit();
        // The look-up has already told the user, and the typed code stays in place for correction.
        if (!m_achado)
            return;
        // A copy, so the result kept in m_achado isn't changed by the quantity.
        etiquetas::ItemEtiqueta item = *m_achado;
        // The quantity edit takes 1 at least; 0 is for the grid, where a row is kept without labels.
        item.quantidade = std::max(1, int(std::lround(crrncedtQuantidade->value().toDouble())));
        adicionar(item);
        // The list is sorted by description, so the dataset is asked where the new row went;
        // record 1 is grid row 0.
        dbgrdDados->setCurrentRow(clntdtstDados->recNo() - 1);
    }
    // Clears the result together with the edits, so that the next product starts with a search of
    // its own and quantity 1.
    m_achado.reset();
    cmbedtCodigoProduto->codigo->clear();
    edtDescricaoMateria->clear();
    crrncedtQuantidade->setValue(1.0);
    cmbedtCodigoProduto->codigo->setFocus();
}

void TfrmRelatorioEtiquetaCodigoBarra::BitBtn1Click()
{
    abrirLista();
    cmbedtCodigoProduto->codigo->setFocus();
}

// Prints the page labels through the report layout, with one report row for each label rather than
// for each product.
void TfrmRelatorioEtiquetaCodigoBarra::btbtnImprimirEtiquetaClick()
{
    if (clntdtstDados->isEmpty()) {
        qel::msg::plain(kNaoExistem, this);
        return;
    }
    const QString empresa = relatorios::nomeFantasia(Dados->Conexao);
    const QList<etiquetas::ItemEtiqueta> rotulos = etiquetasPagina();
    // Rows exist but their quantities are all 0, so there is no page to show.
    if (rotulos.isEmpty())
        return;
    qel::report::RowSet linhas;
    linhas.setFields({QStringLiteral("ID_PRODUTO"), QStringLiteral("DESCRICAO_PRODUTO"), QStringLiteral("CODIGO_BARRA"),
                      QStringLiteral("EMPRESA"), QStringLiteral("PRECO_VENDA")});
    QStringList codigos;
    for (const etiquetas::ItemEtiqueta &r : rotulos) {
        // CODIGO_BARRA receives the product id, not CODIGO_EXTERNO, so the bars on these labels
        // encode the id.
        linhas.appendRow({r.idProduto, r.descricao, r.idProduto, empresa, r.preco});
        codigos << r.idProduto;
    }
    // A warning and not a stop: the labels named in it still come out, just without bars.
    const QStringList semBarras = etiquetas::codigosSemBarras(codigos);
    if (!semBarras.isEmpty())
        qel::msg::plain(QStringLiteral("Os códigos %1 não podem ser impressos em Interleaved 2 of 5: as etiquetas "
                                       "saem sem as barras.")
                            .arg(semBarras.join(QStringLiteral(", "))),
                        this);
    auto relatorio = modelos::carregar(kArquivo);
    // The report gets the address of linhas, so the rows have to stay alive and unchanged for as
    // long as it reads them.
    relatorio->addDataset(QStringLiteral("frxDBDataset1"), &linhas);
    relatorio->show(this);
}

void TfrmRelatorioEtiquetaCodigoBarra::EditarlayoutdoOramento1Click()
{
    modelos::editar(kArquivo, this);
}

// Collects the settings as they stand on the tab, saved or not. Printing and saving both use it,
// so a new setting has to be added here, in carregarAjustes and in the save.
etiquetas::AjustesImpressora TfrmRelatorioEtiquetaCodigoBarra::ajustes() const
{
    etiquetas::AjustesImpressora a;
    // currentIndex is -1 when nothing is selected, and that value goes on to the label generator
    // and the settings as it is.
    a.modelo = cbModelo->currentIndex();
    a.dpi = cbDPI->currentIndex();
    a.memoria = ckMemoria->isChecked();
    a.tipoCodigoBarra = edtTipocodigoBarra->text();
    a.porta = cbPorta->currentText();
    a.esquerdaDescricao = EsquerdaDescricao->text();
    a.esquerdaCodigo = EsquerdaCodigo->text();
    a.esquerdaCodBarra = EsquerdaCodBarra->text();
    a.esquerdaRazao = EsquerdaRazao->text();
    a.esquerdaPreco = EsquerdaPreco->text();
    a.avanco = eAvanco->text();
    a.alturaCodigo = edtAlturaCodigo->text();
    a.alturaBarra = edtAlturaBarra->text();
    a.alturaPreco = edtAlturaPreco->text();
    a.fonteCodigo = edtFonteCodigo->text();
    a.fontePreco = edtFontePreco->text();
    a.largura1 = edtLarg1->text();
    a.largura2 = edtLarg2->text();
    return a;
}

// Generates the printer's bytes for the whole list and sends them to the chosen port. Each step
// that fails shows its message and ends the action before the next.
void TfrmRelatorioEtiquetaCodigoBarra::btbtnImprimeEtiquetaJoiaClick()
{
    if (clntdtstDados->isEmpty()) {
        qel::msg::plain(kNaoExistem, this);
        return;
    }
    const QString empresa = relatorios::nomeFantasia(Dados->Conexao);
    const etiquetas::AjustesImpressora a = ajustes();
    // Takes one item per row with its quantity, unlike the page print, which repeats the items
    // itself.
    const etiquetas::Envio envio = etiquetas::gerarEtiquetas(a, itens(), empresa);
    if (!envio.erro.isEmpty()) {
        qel::msg::plain(envio.erro, this);
        return;
    }
    if (envio.bytes.isEmpty())
        return; // every quantity below 1: nothing to send
    qel::textprint::PortMap portas;
    // A known port name is mapped to the device configured for it. Any other text, such as a file
    // path, goes to send without a mapping.
    if (qel::textprint::PortMap::isPortName(a.porta))
        portas.setDevice(a.porta, CaminhoPortaImpressora(a.porta));
    // An empty text means success; otherwise the text is the message to show.
    const QString falha = qel::labels::send(a.porta, envio.bytes, portas);
    if (!falha.isEmpty()) {
        qel::msg::error(falha, this);
        return;
    }
    // Notices are held back until the sending has worked, so a failed print shows its error alone.
    for (const QString &aviso : envio.avisos)
        qel::msg::plain(aviso, this);
}

// Writes the settings of the tab in one call and reports either its error or success. The label
// list isn't involved.
void TfrmRelatorioEtiquetaCodigoBarra::btbtnSalvaConfiguracaoClick()
{
    const etiquetas::AjustesImpressora a = ajustes();
    QString erro;
    // The model and resolution are stored as positions. With none selected "-1" is written, which
    // carregarAjustes reads back as none selected.
    if (!Configuracao::gravar({{Chave::ZebraModelo, QString::number(a.modelo)},
                               {Chave::ZebraDpi, QString::number(a.dpi)},
                               {Chave::ZebraMemoria, a.memoria ? QStringLiteral("S") : QStringLiteral("N")},
                               {Chave::ZebraTipoCodigoBarra, a.tipoCodigoBarra},
                               {Chave::ZebraPortaImpressora, a.porta},
                               {Chave::ZebraEsquerdaDescricao, a.esquerdaDescricao},
                               {Chave::ZebraEsquerdaCodigo, a.esquerdaCodigo},
                               {Chave::ZebraEsquerdaCodBarra, a.esquerdaCodBarra},
                               {Chave::ZebraEsquerdaRazao, a.esquerdaRazao},
                               {Chave::ZebraEsquerdaPreco, a.esquerdaPreco},
                               {Chave::ZebraAvancoEtiqueta, a.avanco},
                               {Chave::ZebraAlturaCodigo, a.alturaCodigo},
                               {Chave::ZebraAlturaBarra, a.alturaBarra},
                               {Chave::ZebraAlturaPreco, a.alturaPreco},
                               {Chave::ZebraFonteCodigo, a.fonteCodigo},
                               {Chave::ZebraFontePreco, a.fontePreco},
                               {Chave::ZebraLarguraBarra1, a.largura1},
                               {Chave::ZebraLarguraBarra2, a.largura2}},
                              &erro)) {
        qel::msg::error(erro, this);
        return;
    }
    qel::msg::plain(QStringLiteral("Configuração gravada com sucesso! Tecle <ENTER>."), this);
}

void TfrmRelatorioEtiquetaCodigoBarra::btbtnRestaurarClick()
{
    // Heights, fonts and widths keep what the tab holds.
    cbModelo->setCurrentIndex(4);
    // Goes back to the first resolution, dpi203. The values set here change the controls alone;
    // they reach the stored settings when the user saves.
    cbDPI->setCurrentIndex(0);
    ckMemoria->setChecked(true);
    edtTipocodigoBarra->setText(QStringLiteral("1"));
    // Matches an entry of the port list, but is set as text because the combo is editable.
    cbPorta->setEditText(QStringLiteral("LPT2"));
    EsquerdaDescricao->setText(QStringLiteral("680"));
    EsquerdaCodigo->setText(QStringLiteral("680"));
    EsquerdaCodBarra->setText(QStringLiteral("680"));
    EsquerdaRazao->setText(QStringLiteral("480"));
    EsquerdaPreco->setText(QStringLiteral("485"));
    eAvanco->setText(QStringLiteral("600"));
}

// Handles the Delete key of the grid, which removes the current row without asking. Other keys and
// other widgets go on to the base form.
bool TfrmRelatorioEtiquetaCodigoBarra::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == dbgrdDados && event->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(event);
        if (tecla->key() == Qt::Key_Delete) {
            // Ctrl+Delete removes nothing, and neither does Delete on an empty list.
            if (!(tecla->modifiers() & Qt::ControlModifier) && !clntdtstDados->isEmpty()) {
                // Removes the dataset's current record, which is why the model follows the
                // selection of the grid.
                clntdtstDados->remove();
                atualizarTotal();
            }
            // The key is taken in each of these cases, so the grid doesn't get it and can't treat
            // it as the start of a cell edit.
            return true;
        }
    }
    return qel::QelForm::eventFilter(watched, event);
}
