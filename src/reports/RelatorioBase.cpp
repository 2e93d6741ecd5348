#include "reports/RelatorioBase.h"

#include "data/untDados.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/QelApplication.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace relatorios {

TfrmRelatorioBase::TfrmRelatorioBase(const QString &titulo, QWidget *parent)
    : qel::QelForm(parent)
{
    setWindowTitle(titulo);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint);
    setEscapeAction(qel::QelForm::EscapeAction::Close);
    auto *layout = new QVBoxLayout(this);
    m_corpo = new QVBoxLayout;
    layout->addLayout(m_corpo);
    btbtnImprimir = new QPushButton(QIcon::fromTheme(QStringLiteral("document-print")), QStringLiteral("Imprimir"), this);
    btbtnImprimir->setObjectName(QStringLiteral("btbtnImprimir"));
    btbtnFechar = new QPushButton(QIcon::fromTheme(QStringLiteral("window-close")), QStringLiteral("&Fechar"), this);
    btbtnFechar->setObjectName(QStringLiteral("btbtnFechar"));
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btbtnImprimir);
    botoes->addWidget(btbtnFechar);
    layout->addLayout(botoes);
    connect(btbtnImprimir, &QPushButton::clicked, this, qel::guarded([this] { imprimir(); }));
    connect(btbtnFechar, &QPushButton::clicked, this, &QDialog::close);
}

void TfrmRelatorioBase::adicionar(QWidget *widget)
{
    m_corpo->addWidget(widget);
}

void TfrmRelatorioBase::adicionarPeriodo()
{
    auto *grupo = new QGroupBox(QStringLiteral("Período desejado"), this);
    auto *grade = new QGridLayout(grupo);
    dtedtDataInicial = new qel::DateEdit(grupo);
    dtedtDataInicial->setObjectName(QStringLiteral("dtedtDataInicial"));
    dtedtDataFinal = new qel::DateEdit(grupo);
    dtedtDataFinal->setObjectName(QStringLiteral("dtedtDataFinal"));
    grade->addWidget(new QLabel(QStringLiteral("Data Inícial :"), grupo), 0, 0);
    grade->addWidget(dtedtDataInicial, 0, 1);
    grade->addWidget(new QLabel(QStringLiteral("Data Final :"), grupo), 0, 2);
    grade->addWidget(dtedtDataFinal, 0, 3);
    m_corpo->addWidget(grupo);
}

CampoCodigo &TfrmRelatorioBase::adicionarCodigo(const QString &rotulo, const QString &nomeObjeto, Entidade entidade,
                                                 const QString &naoEncontrado)
{
    auto *linha = new QWidget(this);
    auto *layout = new QHBoxLayout(linha);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(rotulo, linha));
    auto *campo = new CampoCodigo(entidade, nomeObjeto,
                                  QStringLiteral("edtNome") + nomeObjeto.mid(QStringLiteral("cmbedtCodigo").size()),
                                  linha);
    if (!naoEncontrado.isEmpty())
        campo->consulta.naoEncontrado = naoEncontrado;
    campo->gravarChave = entidade == Entidade::Produto;
    campo->aviso = qel::msg::Kind::Warning;
    campo->descricao->setEnabled(false);
    layout->addWidget(campo, 1);
    m_corpo->addWidget(linha);
    m_codigos.append(campo);
    return *campo;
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
