/*
 * Shows the list of tax rates, with a button that loads them from the fiscal printer, and the form
 * that edits one rate. The first showing of the list checks the printer and, if the table is
 * empty, goes through the same handler as the button. In the form, FormCreate fills the CFOP box,
 * FormShow positions it on the record's code and BtnOkClick writes the choice back before the base
 * class handles the click.
 */
#include "ecf/paf/forms/UAliquotas.h"

#include "core/Dialogos.h"
#include "core/UString.h"
#include "registers/forms/UImpressoraFiscal.h"
#include "shell/forms/ComboBoxEx2.h"
#include "shell/forms/DBEditEx.h"
#include "shell/forms/UPrincipal.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

TlstAliquotas::TlstAliquotas(TQuery* consulta, QSqlDatabase conexao)
    : TlstSimples(consulta, conexao, QStringLiteral("Lista de Aliquotas"), QStringLiteral("TfchAliquotas"),
                  QStringLiteral("aliquotas"), QStringLiteral("codAliquota"), QStringLiteral("Cód. Aliquota"),
                  QStringLiteral("Descrição")),
      fImpressora(std::make_unique<TImpressoraFiscal>(conexao)) {
  btnBuscaAliquotas = FormBase::NovoBotao(lcBotoes, QStringLiteral("btnBuscaAliquotas"),
                                          QStringLiteral("Buscar Aliquotas"),
                                          QStringLiteral("Carrega as alíquotas da impressora fiscal"));
  btnBuscaAliquotas->setMinimumWidth(130);
  if (lcBotoes->layout()) lcBotoes->layout()->addWidget(btnBuscaAliquotas);
  connect(btnBuscaAliquotas, &QPushButton::clicked, this,
          [this] { FormBase::Protegido([this] { btnBuscaAliquotasClick(); }); });
}

// Defined here because the header only forward-declares TImpressoraFiscal, and unique_ptr needs
// the complete type to delete it.
TlstAliquotas::~TlstAliquotas() = default;

void TlstAliquotas::FormShow() {
  if (ZQMestre && !ZQMestre->Active()) ZQMestre->Open();
  TlstSimples::FormShow();
  // The flag is set before the check, so a refusal or a missing connection is not brought up again
  // when the same window is shown later.
  if (fVerificada) return;
  fVerificada = true;
  // A station without a fiscal printer has nothing to load and nothing to say.
  if (!fImpressora->Configurada()) {
  } else if (fImpressora->ChecaConexao()) {
    if (ZQMestre && ZQMestre->IsEmpty()) btnBuscaAliquotasClick();
  } else {
    Mensagem(QStringLiteral("A impressora fiscal não está conectada."), QStringLiteral("Impressora fiscal"),
             MB::OK | MB::ICONERROR);
  }
}

// Also called from FormShow, so the question is asked on both paths and answering no leaves the
// table as it was.
void TlstAliquotas::btnBuscaAliquotasClick() {
  if (Mensagem(QStringLiteral("Deseja carregar as Aliquotas da impressora no banco de dados?"), windowTitle(),
               MB::YESNO | MB::ICONQUESTION) == IDNO)
    return;
  // Checked again here because a click can come long after the check in FormShow.
  if (!fImpressora->ChecaConexao()) return;
  if (!FormBase::TTransacaoTela::Livre(fConexao, this)) return;
  fImpressora->ECF()->PreencheAliquotas(fConexao);
  FormBase::TTransacaoTela::Executar(fConexao, QStringLiteral("COMMIT"));
  // Runs after the COMMIT so that the list shows the rates just loaded.
  if (ZQMestre) ZQMestre->Refresh();
}

TfchAliquotas::TfchAliquotas(TDataSource* fonte) {
  setWindowTitle(QStringLiteral("Ficha de Alíquota"));
  SetDataSource(fonte, QStringLiteral("codAliquota"));
  dbeCodigo = AddCampo(QStringLiteral("codAliquota"), QStringLiteral("Cód. Prog."), 5);
  dbeDescricao = AddCampo(QStringLiteral("descricao"), QStringLiteral("Descrição"), 45);
  auto* caixa = new QWidget(lgGeral);
  auto* v = new QVBoxLayout(caixa);
  v->setContentsMargins(0, 0, 0, 0);
  cbCfop = new TComboBoxEx2(caixa);
  cbCfop->setObjectName(QStringLiteral("cbCfop"));
  cbCfop->setMinimumWidth(320);
  auto* rotulo = new QLabel(QStringLiteral("CFOP"), caixa);
  rotulo->setBuddy(cbCfop);
  v->addWidget(rotulo);
  v->addWidget(cbCfop);
  lgGeral->layout()->addWidget(caixa);
}

void TfchAliquotas::FormCreate() {
  TfchBase::FormCreate();
  if (!ZQMestre) return;
  // The placeholder must stay at index 0: BtnOkClick reads that index as no CFOP.
  QStringList itens{QStringLiteral("- Selecione um CFOP")};
  for (const QString& i :
       ListaCodigoDescricao(ZQMestre->Connection(),
                            QStringLiteral("SELECT codCfop, descricao FROM cfops WHERE codCfop > 5000 ORDER BY codCfop"),
                            QStringLiteral("codCfop"), QStringLiteral("descricao"), QString(), false))
    itens << i;
  cbCfop->clear();
  cbCfop->addItems(itens);
}

void TfchAliquotas::FormShow() {
  TfchBase::FormShow();
  if (!ZQMestre) return;
  // The final 0 is the index of the placeholder.
  cbCfop->SetIndexByCode(ZQMestre->FieldByName(QStringLiteral("codCfop")).AsString(), 0);
}

void TfchAliquotas::BtnOkClick(QObject* Sender) {
  Campos->Gravar();
  if (ZQMestre) {
    // Index -1 (nothing selected) and 0 (the placeholder) both store an empty code. For other
    // entries the code is taken back out of the displayed text.
    const QString cfop = cbCfop->currentIndex() <= 0 ? QString() : CodigoEntreColchetes(cbCfop->currentText());
    ZQMestre->FieldByName(QStringLiteral("codCfop")).SetAsString(cfop);
  }
  // Comes last, so the base class works on a record that already holds the fields and the CFOP.
  TfchBase::BtnOkClick(Sender);
}
