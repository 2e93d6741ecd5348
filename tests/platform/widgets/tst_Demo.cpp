#include "WidgetTestMain.h"
#include "support/Captura.h"

#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DataGrid.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/GlyphButton.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/QelForm.h"
#include "platform/widgets/SearchEdit.h"
#include "platform/widgets/SpinEdit.h"
#include "platform/widgets/UpperCaseEdit.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

// A record form put together from the kit, drawn into the test's temporary
// folder (widgets-demo.png) to be looked at.
class DemoTest : public QObject {
    Q_OBJECT
private slots:
    void demoForm();
};

void DemoTest::demoForm()
{
    qel::QelForm form;
    form.setWindowTitle(QStringLiteral("Cadastro de Produtos"));
    auto *layout = new QVBoxLayout(&form);

    auto *group = new QGroupBox(QStringLiteral("Dados do Produto"), &form);
    auto *fields = new QFormLayout(group);
    auto *code = new QLineEdit(QStringLiteral("000123"));
    code->setReadOnly(true);
    auto *description = new qel::UpperCaseEdit;
    description->setText(QStringLiteral("Pão de açúcar orgânico"));
    auto *price = new qel::CurrencyEdit;
    price->setDisplayFormat(QStringLiteral("R$ #,0.00"));
    price->setValue(qel::Money::fromDouble(1234.5));
    auto *date = new qel::DateEdit;
    date->setDate(QDate(2024, 3, 15));
    auto *blankDate = new qel::DateEdit;
    auto *phone = new qel::MaskEdit(QStringLiteral("(99)9999-9999"));
    phone->setText(QStringLiteral("1133334444"));
    auto *cpf = new qel::MaskEdit(QStringLiteral("999.999.999-99"));
    auto *supplier = new qel::SearchEdit;
    supplier->setText(QStringLiteral("Distribuidora São João"));
    auto *minimum = new qel::SpinEdit;
    minimum->setValue(12);
    fields->addRow(QStringLiteral("Código"), code);
    fields->addRow(QStringLiteral("Descrição"), description);
    fields->addRow(QStringLiteral("Preço de Venda"), price);
    fields->addRow(QStringLiteral("Data de Cadastro"), date);
    fields->addRow(QStringLiteral("Última Alteração"), blankDate);
    fields->addRow(QStringLiteral("Telefone"), phone);
    fields->addRow(QStringLiteral("CPF"), cpf);
    fields->addRow(QStringLiteral("Fornecedor"), supplier);
    fields->addRow(QStringLiteral("Estoque Mínimo"), minimum);
    layout->addWidget(group);

    QStandardItemModel model(0, 3);
    model.setHorizontalHeaderLabels({"ID_PRODUTO", "DESCRICAO_PRODUTO", "PRECO_VENDA"});
    const QList<QStringList> rows{{"1", "Pão francês", "0,50"}, {"2", "Açúcar cristal 5 kg", "24,90"},
                                  {"3", "Óleo de soja", "7,20"}, {"4", "Café torrado e moído", "12,00"}};
    for (const QStringList &row : rows) {
        QList<QStandardItem *> items;
        for (const QString &v : row)
            items << new QStandardItem(v);
        model.appendRow(items);
    }
    auto *grid = new qel::DataGrid(&form);
    grid->setModel(&model);
    grid->setColumns({{"ID_PRODUTO", "Código", 60}, {"DESCRICAO_PRODUTO", "Descrição", 260},
                      {"PRECO_VENDA", "Pr. Venda", 90}});
    grid->setRowStyler([](int row) {
        qel::RowStyle style;
        if (row == 2)
            style.foreground = Qt::red;
        return style;
    });
    grid->setCurrentRow(1);
    grid->setMinimumHeight(140);
    layout->addWidget(grid);

    auto *buttons = new QHBoxLayout;
    QList<qel::GlyphButton *> glyphs{
        new qel::GlyphButton(qel::functionKeyCaption(Qt::Key_F5, QStringLiteral("Incluir Novo")), QStringLiteral("document-new")),
        new qel::GlyphButton(qel::functionKeyCaption(Qt::Key_F6, QStringLiteral("Alterar")), QStringLiteral("document-edit")),
        new qel::GlyphButton(qel::functionKeyCaption(Qt::Key_F7, QStringLiteral("Excluir")), QStringLiteral("edit-delete")),
        new qel::GlyphButton(qel::functionKeyCaption(Qt::Key_F12, QStringLiteral("Sair")), QStringLiteral("window-close"))};
    for (qel::GlyphButton *b : glyphs)
        buttons->addWidget(b);
    layout->addLayout(buttons);

    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    testkit::capturar(form, QStringLiteral("widgets-demo"), {group, description, blankDate});

    // Nothing is cut off: every control got at least the room it asks for.
    for (QWidget *w : form.findChildren<QWidget *>()) {
        if (!w->isVisibleTo(&form) || (!qobject_cast<QLabel *>(w) && !qobject_cast<QPushButton *>(w)))
            continue;
        QVERIFY2(w->width() >= w->sizeHint().width(),
                 qPrintable(QStringLiteral("%1 %2: %3 < %4").arg(QString::fromLatin1(w->metaObject()->className()), w->property("text").toString()).arg(w->width()).arg(w->sizeHint().width())));
    }
    for (qel::GlyphButton *b : glyphs)
        QVERIFY2(!b->icon().pixmap(32).isNull(), qPrintable(b->text()));
    QCOMPARE(blankDate->text().trimmed(), QStringLiteral("/  /"));
    QCOMPARE(description->text(), QStringLiteral("PÃO DE AÇÚCAR ORGÂNICO"));
}

QEL_WIDGET_TEST_MAIN(DemoTest)
#include "tst_Demo.moc"
