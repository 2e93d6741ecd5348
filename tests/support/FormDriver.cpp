#include "support/FormDriver.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

namespace testkit {

FormDriver::FormDriver()
    : m_timer(std::make_unique<QTimer>())
{
    m_timer->setInterval(5);
    QObject::connect(m_timer.get(), &QTimer::timeout, [this] { verificar(); });
    m_timer->start();
}

FormDriver::~FormDriver() = default;

QStringList FormDriver::pendentes() const
{
    QStringList nomes;
    for (const Esperado &e : m_esperados)
        nomes << e.classe;
    return nomes;
}

void FormDriver::verificar()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal)
        return;
    for (const QPointer<QWidget> &visto : std::as_const(m_vistos))
        if (visto == modal)
            return;
    m_vistos.removeAll(nullptr);
    m_vistos << modal;
    // Answered from a timer of its own: the polling timer is not delivered
    // again while its own slot runs, and the action may open the next form.
    QPointer<QWidget> alvo(modal);
    QTimer::singleShot(0, [this, alvo] {
        if (alvo)
            atender(alvo);
    });
}

void FormDriver::atender(QWidget *form)
{
    if (!m_esperados.empty()) {
        Esperado proximo = std::move(m_esperados.front());
        m_esperados.pop_front();
        if (proximo.acao(form)) {
            m_atendidos << proximo.classe;
            return;
        }
        m_esperados.push_front(std::move(proximo));
    }
    m_inesperados << QString::fromLatin1(form->metaObject()->className());
    if (auto *dialogo = qobject_cast<QDialog *>(form))
        dialogo->reject();
    else
        form->close();
}

} // namespace testkit
