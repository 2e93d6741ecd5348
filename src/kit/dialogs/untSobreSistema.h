#pragma once
// The about box: who makes the program, how to reach support, and the
// machine's memory, free disk space, version and build date.

#include "platform/widgets/QelForm.h"

#include <QString>

class QLabel;
class QPushButton;

class TfrmSobreSistema : public qel::QelForm {
    Q_OBJECT
public:
    explicit TfrmSobreSistema(QWidget *parent = nullptr);

    // Fills the four detail labels; done each time the box is shown.
    void PreencherDetalhes();

    QLabel *lblMemoria;
    QLabel *lblBytesLivres;
    QLabel *lblVersao;
    QLabel *lblDataCompilacao;
    QPushButton *btnFechar;

protected:
    void showEvent(QShowEvent *event) override;
};

// The maker's support telephone: Config.ini [SUPORTE] telefone, or a
// placeholder when the shop has not set it. Also used by the start-up
// messages that tell the user to call support.
QString TelefoneSuporte();

// "1.2.0.15" -> "01.02.00.15": four numbers of two digits at least; missing
// ones are 0.
QString FormatarVersao(const QString &versao);
// The version of this build in that form.
QString VersaoSistema();

// Megabytes with up to four decimals, Brazilian separators ("15.932,3711").
QString FormatarMegabytes(double megabytes);
// MemTotal of a meminfo file in megabytes; 0 when it cannot be read.
double MemoriaFisicaMb(const QString &meminfo = QStringLiteral("/proc/meminfo"));
// Free space for this user on the file system holding `pasta`, in megabytes.
double EspacoLivreMb(const QString &pasta);
