/*
 * Plays the cashier for the till dialogs and reads a shift's closing report back for the sale
 * screen's tests. A callback handed to the responder recognises each dialog by its class, fills it
 * in, presses its button and appends its name to `vistos`, so a test can check which dialogs came
 * and in what order. The report function drives the real form under a preview hook and needs no
 * cashier.
 */
#include "app/VendaBalcaoRoteiroTeste.h"

#include "reports/forms/RelatoriosFormsTeste.h"
#include "sale/till/forms/CaixaFormsTeste.h"
#include "sale/till/forms/UFormulariosCaixa.h"
#include "sale/till/forms/UfrmBatimentoCaixa.h"
#include "sale/till/forms/UfrmLancaDespesa.h"
#include "sale/till/forms/UfrmSangria.h"
#include "sale/till/forms/UfrmSuprimento.h"
#include "sale/till/forms/UrptFechamentoCaixa.h"
#include "shell/forms/EditEx.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

namespace roteiroteste {

namespace {
// Matches by prefix, so the first entry starting with "[01" answers for code 01; with no match the
// index is -1, which leaves the combo with nothing selected.
int Item(QComboBox* c, const QString& codigo) { return c->findText(QStringLiteral("[") + codigo, Qt::MatchStartsWith); }
}  // namespace

void InstalarFormulariosCaixa(bool instalar) {
  if (instalar)
    ::InstalarFormulariosCaixa();
  else
    SetFormulariosCaixa(nullptr);
}

struct Caixa::Impl {
  std::unique_ptr<caixaforms::Respondente> r;
};

Caixa::Caixa(QString tipo, QString suprimento, QString sangria, QString despesa, QString conta) : d(new Impl) {
  // The strings are captured by copy because the callback outlives the constructor's parameters.
  d->r = std::make_unique<caixaforms::Respondente>([=, this](QWidget* w) {
    if (auto* f = qobject_cast<TfrmSuprimento*>(w)) {
      vistos << QStringLiteral("Suprimento");
      f->cbTipoSuprimento->setCurrentIndex(Item(f->cbTipoSuprimento, tipo));
      f->edtValor->setText(suprimento);
      f->BtnOk->click();
    } else if (auto* f = qobject_cast<TfrmSangria*>(w)) {
      if (!f->cbTipoSangria->isEnabled()) {  // the closing's: the whole balance, locked
        // The amount is only read here: 100 supplied + 60 sold - 30 withdrawn - 5 spent gives
        // "125".
        vistos << QStringLiteral("Sangria do fechamento ") + f->edtValor->text();
      } else {
        vistos << QStringLiteral("Sangria");
        f->cbTipoSangria->setCurrentIndex(Item(f->cbTipoSangria, tipo));
        f->edtValor->setText(sangria);
      }
      f->BtnOk->click();
    } else if (auto* f = qobject_cast<TfrmLancaDespesa*>(w)) {
      vistos << QStringLiteral("Despesa");
      f->cbContaCaixa->setCurrentIndex(Item(f->cbContaCaixa, conta));
      f->cbTipoDespesa->setCurrentIndex(Item(f->cbTipoDespesa, tipo));
      f->edtDescricao->setText(QStringLiteral("CAFE"));
      f->edtValor->setText(despesa);
      f->BtnOk->click();
    } else if (auto* b = qobject_cast<TfrmBatimentoCaixa*>(w)) {
      vistos << QStringLiteral("Batimento");
      b->PostarEdicao();
      const std::vector<TLinhaBatimento> l = b->Linhas();
      // Typing the system's own value into each row makes the count agree.
      for (int i = 0; i < int(l.size()); ++i)
        b->DBGrid1->item(i, TfrmBatimentoCaixa::colValorInformado)->setText(l[size_t(i)].ValorSistema.ToString(2));
      b->BtnSalvar->click();
      b->BtnSalvar->click();
    }
  });
}

// Defined here because unique_ptr needs the complete Impl to delete it.
Caixa::~Caixa() = default;

Relatorio RelatorioFechamento(QSqlDatabase conexao, int turno, const QString& caixa) {
  relatoriosforms::GanchoPreview preview;
  TrptFechamentoCaixa r(ControleCaixaTill(), conexao);
  r.show();
  formsteste::Processar();
  r.edtCaixa->setText(QStringLiteral("[%1] %2").arg(turno).arg(caixa));
  r.BtnPrint->click();
  Relatorio out;
  // Nothing previewed returns the empty report, with paginas 0.
  if (preview.vistos.empty()) return out;
  out.titulo = preview.vistos[0].titulo;
  out.paginas = preview.vistos[0].paginas;
  out.texto = preview.Texto();
  // Taken from the till control, not the PDF, so the two can be compared.
  out.linhas = ControleCaixaTill().ImprimirCaixa(turno, TSistemaOrigem::soTodos, TTipoImpressao::tiA4);
  return out;
}

}  // namespace roteiroteste
