#pragma once
// TfrmReportComprovante: the container-return voucher ("COMPROVANTE DE
// DEVOLUÇÃO DE EMBALAGEM VAZIA DE AGROTÓXICO E AFIM"), a sheet of 210 x 140
// mm. Never shown: created for one printing.

#include "platform/report/ReportModel.h"

#include <QObject>

class QWidget;

namespace ds {
class ClientDataSet;
}

class TfrmReportComprovante : public QObject {
    Q_OBJECT
public:
    // `itensLivres`: the entry form's hand-made item list, printed when no
    // sale number is given.
    explicit TfrmReportComprovante(QWidget *parent = nullptr, const ds::ClientDataSet *itensLivres = nullptr);
    ~TfrmReportComprovante() override;

    // Numero: the sale whose voucher products are printed (read again by the
    // voucher's own query); empty prints the hand-made list as it stands.
    // Then the invoice and prescription numbers and the buyer's name,
    // street, district, postcode, state, city and document. Previewed when
    // ver_comprovante is "S", otherwise printed at once. False when nothing
    // was printed (no rows, or a printer error after its message).
    bool ImprimirComprovante(const QString &Numero, const QString &NotaFiscal, const QString &Receita,
                             const QString &Nome, const QString &Logradouro, const QString &Bairro, const QString &Cep,
                             const QString &Estado, const QString &Cidade, const QString &Documento);

    const qel::report::Report &rlrprtComprovante() const { return m_layout; }

private:
    QWidget *m_parent;
    const ds::ClientDataSet *m_itensLivres;
    qel::report::Report m_layout;
};
