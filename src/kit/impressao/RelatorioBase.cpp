/*
 * Builds a report's parameter form row by row and runs the checks its print action needs. A
 * derived constructor calls the adicionar functions, which place controls through m_corpo, the
 * builder of the current column. Code edits are also recorded in m_codigos and database lists in
 * m_listas, so that conferirCodigos and showEvent can go through them later. A click on Imprimir
 * reaches the derived imprimir(), which can call conferirPeriodo and conferirCodigos before it
 * queries anything.
 */
#include "kit/impressao/RelatorioBase.h"

#include "data/untDados.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/GlyphButton.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/QelApplication.h"
#include "platform/widgets/SearchEdit.h"
#include "platform/widgets/UpperCaseEdit.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace relatorios {

namespace {

// Makes the first column's widget inside the constructor's initializer list, because m_corpo needs
// a widget to build in before the constructor body runs.
QWidget *corpo(QWidget *form)
{
    auto *widget = new QWidget(form);
    widget->setObjectName(QStringLiteral("pnlOpcoes"));
    return widget;
}

} // namespace

TfrmRelatorioBase::TfrmRelatorioBase(const QString &titulo, QWidget *parent)
    : qel::QelForm(parent)
    , m_corpo(corpo(this))
{
    setWindowTitle(titulo);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint);
    setEscapeAction(qel::QelForm::EscapeAction::Close);
    m_corpo.grid()->setContentsMargins(0, 0, 0, 0);
    auto *layout = new QVBoxLayout(this);
    m_colunas = new QHBoxLayout;
    // Top alignment keeps columns of different heights starting at the same level instead of being
    // centred against the tallest one.
    m_colunas->addWidget(m_corpo.container(), 0, Qt::AlignTop);
    layout->addLayout(m_colunas);
    auto *botoes = m_botoes = new qel::ButtonBar(this);
    btbtnImprimir = botoes->add(QStringLiteral("btbtnImprimir"), QStringLiteral("Imprimir"), QStringLiteral("document-print"));
    btbtnFechar = botoes->add(QStringLiteral("btbtnFechar"), QStringLiteral("&Fechar"), QStringLiteral("window-close"));
    layout->addLayout(botoes);
    // The lambda defers the virtual call to the click, when the derived object is complete;
    // imprimir() is pure here and must not be called from this constructor.
    connect(btbtnImprimir, &QPushButton::clicked, this, qel::guarded([this] { imprimir(); }));
    connect(btbtnFechar, &QPushButton::clicked, this, &QDialog::close);
}

// Points m_corpo at a fresh widget, so lines added from now on land to the right. The earlier
// column stays in m_colunas with its controls, but nothing can be added to it afterwards.
void TfrmRelatorioBase::novaColuna()
{
    auto *coluna = new QWidget(this);
    m_corpo = qel::FormBuilder(coluna);
    m_corpo.grid()->setContentsMargins(0, 0, 0, 0);
    m_colunas->addWidget(coluna, 0, Qt::AlignTop);
}

void TfrmRelatorioBase::adicionar(QWidget *widget)
{
    m_corpo.addTall(widget);
    m_corpo.newRow();
}

QAction *TfrmRelatorioBase::oferecerEdicao(std::function<void()> editar)
{
    auto *acao = new QAction(QStringLiteral("Editar Relatório"), btbtnImprimir);
    acao->setObjectName(QStringLiteral("EditarRelatrio1"));
    btbtnImprimir->addAction(acao);
    // With this policy Qt builds the right-click menu from the button's own actions, so adding the
    // action above is enough and no menu object is needed.
    btbtnImprimir->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(acao, &QAction::triggered, this, qel::guarded(std::move(editar)));
    return acao;
}

QPushButton *TfrmRelatorioBase::adicionarBotao(const QString &nome, const QString &texto, std::function<void()> acao)
{
    QPushButton *botao = m_botoes->add(nome, texto, QStringLiteral("document-print"));
    // The bar has already placed the new button, so it is taken out of the layout, which does not
    // delete it, and put back at the index of Fechar. Repeated calls therefore keep their order:
    // Imprimir, first added, second added, Fechar.
    m_botoes->removeWidget(botao);
    m_botoes->insertWidget(m_botoes->indexOf(btbtnFechar), botao);
    connect(botao, &QPushButton::clicked, this, qel::guarded(std::move(acao)));
    return botao;
}

// Creates the two date edits, which are null until then. conferirPeriodo reads both without a null
// check, so a form that uses it must call this first.
void TfrmRelatorioBase::adicionarPeriodo(const QString &titulo, const QString &rotuloInicial,
                                         const QString &rotuloFinal)
{
    qel::FormBuilder periodo = m_corpo.group(titulo);
    m_corpo.newRow();
    dtedtDataInicial = periodo.date(QStringLiteral("dtedtDataInicial"));
    dtedtDataFinal = periodo.date(QStringLiteral("dtedtDataFinal"));
    periodo.add(rotuloInicial, dtedtDataInicial);
    periodo.add(rotuloFinal, dtedtDataFinal);
}

QLineEdit *TfrmRelatorioBase::adicionarTipoItem()
{
    auto *tipo = new QLineEdit(QStringLiteral("0"), m_corpo.container());
    tipo->setObjectName(QStringLiteral("edtTipo"));
    tipo->setMaximumWidth(40);
    adicionar(tipo);
    return tipo;
}

void TfrmRelatorioBase::adicionarHoras()
{
    qel::FormBuilder horas = m_corpo.group(QStringLiteral("Horário"));
    m_corpo.newRow();
    mskedtHoraInicial = horas.maskEdit(QStringLiteral("mskedtHoraInicial"), QStringLiteral("!90:00;1;_"));
    mskedtHoraFinal = horas.maskEdit(QStringLiteral("mskedtHoraFinal"), QStringLiteral("!90:00;1;_"));
    horas.add(QStringLiteral("Hora Inicial :"), mskedtHoraInicial);
    horas.add(QStringLiteral("Hora Final :"), mskedtHoraFinal);
}

// Shared by both adicionarCodigo variants. The name edit's object name swaps the 12-character
// prefix: "cmbedtCodigoCliente" gives "edtNomeCliente". Only the prefix's length is used, so
// `nomeObjeto` must really begin with it.
CampoCodigo *TfrmRelatorioBase::novoCodigo(const QString &nomeObjeto, Entidade entidade, const QString &naoEncontrado,
                                            QWidget *pai)
{
    auto *campo = new CampoCodigo(entidade, nomeObjeto,
                                  QStringLiteral("edtNome") + nomeObjeto.mid(QStringLiteral("cmbedtCodigo").size()), pai);
    // An empty text keeps the wording that the entity's own look-up brings.
    if (!naoEncontrado.isEmpty())
        campo->consulta.naoEncontrado = naoEncontrado;
    campo->gravarChave = entidade == Entidade::Produto;
    campo->aviso = qel::msg::Kind::Warning;
    campo->descricao->setEnabled(false);
    // The order of this list is the order in which conferirCodigos checks, and so decides which
    // wrong code is reported first.
    m_codigos.append(campo);
    return campo;
}

CampoCodigo &TfrmRelatorioBase::adicionarCodigo(const QString &rotulo, const QString &nomeObjeto, Entidade entidade,
                                                 const QString &naoEncontrado)
{
    CampoCodigo *campo = novoCodigo(nomeObjeto, entidade, naoEncontrado, m_corpo.container());
    m_corpo.add(rotulo, campo);
    m_corpo.newRow();
    return *campo;
}

CampoCodigo &TfrmRelatorioBase::adicionarCodigoGrupo(const QString &titulo, const QString &rotuloCodigo,
                                                      const QString &rotuloNome, const QString &nomeObjeto,
                                                      Entidade entidade, const QString &naoEncontrado)
{
    auto *grupo = new QGroupBox(titulo, m_corpo.container());
    CampoCodigo *campo = novoCodigo(nomeObjeto, entidade, naoEncontrado, grupo);
    auto *codigo = new QLabel(rotuloCodigo, grupo);
    codigo->setBuddy(campo->codigo);
    // The caption takes the code edit's maximum width so that the name caption beside it begins
    // roughly above the name edit.
    codigo->setFixedWidth(campo->codigo->maximumWidth());
    auto *nome = new QLabel(rotuloNome, grupo);
    nome->setBuddy(campo->descricao);
    auto *rotulos = new QHBoxLayout;
    rotulos->addWidget(codigo);
    rotulos->addWidget(nome, 1);
    auto *layout = new QVBoxLayout(grupo);
    layout->addLayout(rotulos);
    layout->addWidget(campo);
    adicionar(grupo);
    return *campo;
}

QButtonGroup *TfrmRelatorioBase::adicionarOpcoes(const QString &titulo, const QString &nome, const QStringList &opcoes,
                                                 int marcada, int colunas)
{
    auto *caixa = new QGroupBox(titulo, m_corpo.container());
    caixa->setObjectName(nome);
    QButtonGroup *botoes = qel::FormBuilder::radioGroup(caixa, nome, opcoes, Qt::Horizontal);
    if (colunas > 0) {
        // A widget holds one layout at a time, so the one radioGroup made must go before the grid
        // is installed. Deleting a layout leaves its buttons alive in the box. With 2 columns,
        // option 3 goes to row 1, column 1.
        delete caixa->layout();
        auto *grade = new QGridLayout(caixa);
        for (int i = 0; i < opcoes.size(); ++i)
            grade->addWidget(botoes->button(i), i / colunas, i % colunas);
    }
    adicionar(caixa);
    // An id that has no button gives null here, and the group then starts with nothing checked.
    if (QAbstractButton *botao = botoes->button(marcada))
        botao->setChecked(true);
    return botoes;
}

QButtonGroup *TfrmRelatorioBase::adicionarOrdem(const QStringList &opcoes, int marcada, const QString &titulo)
{
    return adicionarOpcoes(titulo, QStringLiteral("rdgrpOrdem"), opcoes, marcada);
}

QCheckBox *TfrmRelatorioBase::adicionarMarca(const QString &nome, const QString &texto)
{
    QCheckBox *marca = m_corpo.checkBox(nome, texto);
    adicionar(marca);
    return marca;
}

QComboBox *TfrmRelatorioBase::adicionarLista(const QString &titulo, const QString &nomeGrupo, const QString &nome,
                                             const cadastro::FonteLista &fonte, bool editavel)
{
    auto *grupo = new QGroupBox(titulo, m_corpo.container());
    grupo->setObjectName(nomeGrupo);
    QComboBox *lista = qel::FormBuilder::comboBox(grupo, nome, {}, editavel);
    if (editavel)
        lista->setLineEdit(new qel::UpperCaseEdit(lista));
    (new QVBoxLayout(grupo))->addWidget(lista);
    adicionar(grupo);
    // The list stays empty until showEvent fills it from `fonte`, so a constructor cannot select
    // one of its names.
    m_listas.append({lista, fonte});
    return lista;
}

QComboBox *TfrmRelatorioBase::adicionarEscolha(const QString &titulo, const QString &nome, const QStringList &itens,
                                               int marcada)
{
    auto *grupo = new QGroupBox(titulo, m_corpo.container());
    // The box name is derived from the list's: "cmbbxMes" gives "grpbxMes". As with the code
    // edits, only the prefix's length counts.
    grupo->setObjectName(QStringLiteral("grpbx") + nome.mid(QStringLiteral("cmbbx").size()));
    QComboBox *lista = qel::FormBuilder::comboBox(grupo, nome, itens, false);
    lista->setCurrentIndex(marcada);
    (new QVBoxLayout(grupo))->addWidget(lista);
    adicionar(grupo);
    return lista;
}

QComboBox *TfrmRelatorioBase::adicionarListaFixa(const QString &rotulo, const QString &nome, const QStringList &itens,
                                               int marcado)
{
    QComboBox *lista = m_corpo.comboBox(nome, itens, false);
    lista->setCurrentIndex(marcado);
    m_corpo.add(rotulo, lista);
    m_corpo.newRow();
    return lista;
}

void TfrmRelatorioBase::habilitarCom(QCheckBox *marca, QWidget *linha)
{
    // toggled fires on changes only, so the starting state has to be copied by hand.
    linha->setEnabled(marca->isChecked());
    connect(marca, &QCheckBox::toggled, linha, &QWidget::setEnabled);
}

// Refills the database lists at each show, so names stored since the last one appear. The user's
// earlier choice is lost: every list returns to the blank item at index 0.
void TfrmRelatorioBase::showEvent(QShowEvent *event)
{
    qel::QelForm::showEvent(event);
    for (const auto &[lista, fonte] : std::as_const(m_listas)) {
        cadastro::Campos::preencherLista(lista, fonte, *Dados->ClienteAuxiliar);
        lista->insertItem(0, QString()); // all
        lista->setCurrentIndex(0);
    }
}

bool TfrmRelatorioBase::conferirPeriodo(TipoPeriodo tipo, Periodo *periodo, const QString &mensagem)
{
    *periodo = verificarPeriodo(dtedtDataInicial->text(), dtedtDataFinal->text(), tipo);
    if (periodo->ok)
        return true;
    // The form's own text replaces whatever verificarPeriodo said, and also speaks up where a
    // silent period would have said nothing. The focus then goes to the initial date, whichever
    // date failed.
    if (!mensagem.isEmpty()) {
        periodo->mensagem = mensagem;
        periodo->focoNaInicial = true;
    }
    if (!periodo->mensagem.isEmpty())
        qel::msg::warning(periodo->mensagem, this);
    // The focus moves even when no message was shown. A valid initial date with "31/02/2024" as
    // the final one leads to the final edit.
    if (periodo->focoNaInicial)
        dtedtDataInicial->setFocus();
    else
        dtedtDataFinal->setFocus();
    return false;
}

// Looks up each code again at print time and stops at the first failure, so the user gets one
// message at a time.
bool TfrmRelatorioBase::conferirCodigos()
{
    for (CampoCodigo *campo : std::as_const(m_codigos))
        if (!campo->consultar())
            return false;
    return true;
}

void TfrmRelatorioBase::pesquisarCodigo(CampoCodigo &campo)
{
    campo.pesquisar();
}

bool TfrmRelatorioBase::consultarCodigo(CampoCodigo &campo)
{
    return campo.consultar();
}

} // namespace relatorios
