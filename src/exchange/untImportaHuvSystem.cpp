#include "exchange/untImportaHuvSystem.h"

#include "data/untDados.h"
#include "platform/widgets/GlyphButton.h"
#include "platform/widgets/Messages.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QVBoxLayout>

TfrmImportaHuvSystem::TfrmImportaHuvSystem(QWidget *parent)
    : qel::QelForm(parent)
{
    setObjectName(QStringLiteral("frmImportaHuvSystem"));
    setWindowTitle(QStringLiteral("Importa Banco HuvSystem"));
    setEscapeAction(EscapeAction::Close);
    escolherPasta = [](QWidget *pai) {
        return QFileDialog::getExistingDirectory(pai, QStringLiteral("Pasta do banco HuvSystem"));
    };

    auto *rotulo = new QLabel(QStringLiteral("Serão importados os seguintes dados"), this);
    CheckListBox1 = new QListWidget(this);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    for (const QString &item : trocadados::itensImportacao()) {
        auto *linha = new QListWidgetItem(item, CheckListBox1);
        linha->setFlags(Qt::ItemIsEnabled);
        linha->setCheckState(Qt::Unchecked);
    }
    Progresso = new QProgressBar(this);
    Progresso->setObjectName(QStringLiteral("Progresso"));
    Progresso->setRange(0, 1);
    Progresso->setValue(0);
    lblProgresso = new QLabel(this);
    lblProgresso->setObjectName(QStringLiteral("lblProgresso"));
    btbtnIncluir = new qel::GlyphButton(QStringLiteral("Executar Importação"), QStringLiteral("document-import"), this);
    btbtnIncluir->setObjectName(QStringLiteral("btbtnIncluir"));
    btbtnFechar = new qel::GlyphButton(QStringLiteral("&Fechar"), QStringLiteral("window-close"), this);
    btbtnFechar->setObjectName(QStringLiteral("btbtnFechar"));
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(btbtnIncluir);
    rodape->addStretch();
    rodape->addWidget(btbtnFechar);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(rotulo);
    layout->addWidget(CheckListBox1, 1);
    layout->addWidget(Progresso);
    layout->addWidget(lblProgresso);
    layout->addLayout(rodape);

    connect(btbtnIncluir, &QPushButton::clicked, this, &TfrmImportaHuvSystem::ExecutarImportacao);
    connect(btbtnFechar, &QPushButton::clicked, this, &QDialog::reject);
}

trocadados::ResultadoImportacao TfrmImportaHuvSystem::importar(const QString &pasta)
{
    btbtnIncluir->setEnabled(false);
    btbtnFechar->setEnabled(false);
    trocadados::ImportacaoHuvSystem importacao(*Dados, pasta, QDate::currentDate());
    const trocadados::ResultadoImportacao resultado = importacao.executar(
        [this](int item) {
            CheckListBox1->item(item)->setCheckState(Qt::Checked);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        },
        [this](const QString &arquivo, int feitos, int total) {
            Progresso->setRange(0, total);
            Progresso->setValue(feitos);
            lblProgresso->setText(QStringLiteral("%1: %2 de %3").arg(arquivo).arg(feitos).arg(total));
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    Progresso->setRange(0, 1);
    Progresso->setValue(0);
    lblProgresso->clear();
    btbtnIncluir->setEnabled(true);
    btbtnFechar->setEnabled(true);
    return resultado;
}

void TfrmImportaHuvSystem::ExecutarImportacao()
{
    const QString pasta = escolherPasta ? escolherPasta(this) : QString();
    if (pasta.isEmpty())
        return;
    const trocadados::ResultadoImportacao resultado = importar(pasta);
    if (!resultado.concluida) {
        qel::msg::error(resultado.erro, this);
        return;
    }
    const QString mensagem = trocadados::mensagemFinal(resultado);
    if (resultado.ignorados.isEmpty())
        qel::msg::information(mensagem, this);
    else
        qel::msg::warning(mensagem, this);
    // A refusal the user cannot correct closes the form once the run is told.
    if (resultado.erroGravacao)
        reject();
}
