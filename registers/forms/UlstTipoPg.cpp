/*
 * Lists the payment methods and can fill their table from a fiscal printer. The first FormShow
 * checks the printer and loads the methods if the list is empty, while the button repeats the load
 * on request after a confirmation. Both paths end in CarregarDaImpressora, which commits and
 * refreshes the list.
 */
#include "registers/forms/UlstTipoPg.h"

#include "core/Dialogos.h"
#include "registers/forms/UImpressoraFiscal.h"
#include "shell/forms/UPrincipal.h"

#include <QtWidgets/QLayout>
#include <QtWidgets/QPushButton>

TlstTipoPg::TlstTipoPg(TQuery* consulta, QSqlDatabase conexao)
    : TlstSimples(consulta, conexao, QStringLiteral("Lista de Formas de Pagamento"), QStringLiteral("TfchTipoPg"),
                  QStringLiteral("tipo_pg"), QStringLiteral("codTipoPg"), QStringLiteral("Cód. Tipo Pag."),
                  QStringLiteral("Descrição")),
      fImpressora(std::make_unique<TImpressoraFiscal>(conexao)) {
  setProperty("GrupoAcesso", QStringLiteral("Formas de Pgto."));
  btnBuscarFormas = FormBase::NovoBotao(lcBotoes, QStringLiteral("BitBtn1"),
                                        QStringLiteral("Buscar Formas de Pgto."),
                                        QStringLiteral("Carrega as formas de pagamento da impressora fiscal"));
  btnBuscarFormas->setMinimumWidth(160);
  if (lcBotoes->layout()) lcBotoes->layout()->addWidget(btnBuscarFormas);
  connect(btnBuscarFormas, &QPushButton::clicked, this,
          [this] { FormBase::Protegido([this] { btnBuscarFormasClick(); }); });
}

// Defined here because unique_ptr needs the complete TImpressoraFiscal to delete it.
TlstTipoPg::~TlstTipoPg() = default;

void TlstTipoPg::CarregarDaImpressora() {
  // Nothing is read from the printer unless Livre accepts the connection, as the load ends with a
  // COMMIT on it.
  if (!FormBase::TTransacaoTela::Livre(fConexao, this)) return;
  fImpressora->ECF()->PreencheTipoPg(fConexao);
  FormBase::TTransacaoTela::Executar(fConexao, QStringLiteral("COMMIT"));
  if (ZQMestre) ZQMestre->Refresh();
}

void TlstTipoPg::FormShow() {
  // The query must be open before the test for an empty list below.
  if (ZQMestre && !ZQMestre->Active()) ZQMestre->Open();
  if (fVerificada) {
    TlstSimples::FormShow();
    return;
  }
  // Set before the check, so an absent printer is reported once and not at each showing.
  fVerificada = true;
  // A station without a fiscal printer has nothing to load and nothing to say.
  if (!fImpressora->Configurada()) {
  } else if (fImpressora->ChecaConexao()) {
    // Existing rows are left alone here; only the button loads over a list that has some.
    if (ZQMestre && ZQMestre->IsEmpty()) CarregarDaImpressora();
  } else {
    Mensagem(QStringLiteral("A impressora fiscal não está conectada."), QStringLiteral("Impressora fiscal"),
             MB::OK | MB::ICONERROR);
  }
  TlstSimples::FormShow();
}

void TlstTipoPg::btnBuscarFormasClick() {
  if (Mensagem(QStringLiteral("Deseja carregar as Formas de pagamento da impressora no banco de dados?"),
               windowTitle(), MB::YESNO | MB::ICONQUESTION) != IDYES)
    return;
  if (fImpressora->ChecaConexao()) CarregarDaImpressora();
}
