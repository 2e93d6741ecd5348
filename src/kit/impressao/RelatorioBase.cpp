#include "kit/impressao/RelatorioBase.h"

#include "data/untDados.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/GlyphButton.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/QelApplication.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace relatorios {

namespace {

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
    layout->addWidget(m_corpo.container());
    auto *botoes = m_botoes = new qel::ButtonBar(this);
    btbtnImprimir = botoes->add(QStringLiteral("btbtnImprimir"), QStringLiteral("Imprimir"), QStringLiteral("document-print"));
    btbtnFechar = botoes->add(QStringLiteral("btbtnFechar"), QStringLiteral("&Fechar"), QStringLiteral("window-close"));
    layout->addLayout(botoes);
    connect(btbtnImprimir, &QPushButton::clicked, this, qel::guarded([this] { imprimir(); }));
    connect(btbtnFechar, &QPushButton::clicked, this, &QDialog::close);
}

void TfrmRelatorioBase::adicionar(QWidget *widget)
{
    m_corpo.addTall(widget);
    m_corpo.newRow();
}

QPushButton *TfrmRelatorioBase::adicionarBotao(const QString &nome, const QString &texto, std::function<void()> acao)
{
    QPushButton *botao = m_botoes->add(nome, texto, QStringLiteral("document-print"));
    m_botoes->removeWidget(botao);
    m_botoes->insertWidget(m_botoes->indexOf(btbtnFechar), botao);
    connect(botao, &QPushButton::clicked, this, qel::guarded(std::move(acao)));
    return botao;
}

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

CampoCodigo &TfrmRelatorioBase::adicionarCodigo(const QString &rotulo, const QString &nomeObjeto, Entidade entidade,
                                                 const QString &naoEncontrado)
{
    auto *campo = new CampoCodigo(entidade, nomeObjeto,
                                  QStringLiteral("edtNome") + nomeObjeto.mid(QStringLiteral("cmbedtCodigo").size()),
                                  m_corpo.container());
    if (!naoEncontrado.isEmpty())
        campo->consulta.naoEncontrado = naoEncontrado;
    campo->gravarChave = entidade == Entidade::Produto;
    campo->aviso = qel::msg::Kind::Warning;
    campo->descricao->setEnabled(false);
    m_corpo.add(rotulo, campo);
    m_corpo.newRow();
    m_codigos.append(campo);
    return *campo;
}

QButtonGroup *TfrmRelatorioBase::adicionarOpcoes(const QString &titulo, const QString &nome, const QStringList &opcoes,
                                                 int marcada)
{
    auto *caixa = new QGroupBox(titulo, m_corpo.container());
    caixa->setObjectName(nome);
    QButtonGroup *botoes = qel::FormBuilder::radioGroup(caixa, nome, opcoes, Qt::Horizontal);
    adicionar(caixa);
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
                                             const cadastro::FonteLista &fonte)
{
    auto *grupo = new QGroupBox(titulo, m_corpo.container());
    grupo->setObjectName(nomeGrupo);
    QComboBox *lista = qel::FormBuilder::comboBox(grupo, nome, {}, false);
    (new QVBoxLayout(grupo))->addWidget(lista);
    adicionar(grupo);
    m_listas.append({lista, fonte});
    return lista;
}

void TfrmRelatorioBase::habilitarCom(QCheckBox *marca, QWidget *linha)
{
    linha->setEnabled(marca->isChecked());
    connect(marca, &QCheckBox::toggled, linha, &QWidget::setEnabled);
}

void TfrmRelatorioBase::showEvent(QShowEvent *event)
{
    qel::QelForm::showEvent(event);
    for (const auto &[lista, fonte] : std::as_const(m_listas)) {
        cadastro::Campos::preencherLista(lista, fonte, *Dados->ClienteAuxiliar);
        lista->insertItem(0, QString()); // all
        lista->setCurrentIndex(0);
    }
}

bool TfrmRelatorioBase::conferirPeriodo(TipoPeriodo tipo, Periodo *periodo)
{
    *periodo = verificarPeriodo(dtedtDataInicial->text(), dtedtDataFinal->text(), tipo);
    if (periodo->ok)
        return true;
    if (!periodo->mensagem.isEmpty())
        qel::msg::warning(periodo->mensagem, this);
    if (periodo->focoNaInicial)
        dtedtDataInicial->setFocus();
    else
        dtedtDataFinal->setFocus();
    return false;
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
