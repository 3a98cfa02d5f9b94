// The counter-sale screen's commands: the administrative menu (F9) and the
// TEF menu (F10), the open sales (F4) and opening a stored sale, saving a
// sale for later (F11), cancelling the sale on screen or the last fiscal
// document (F8), and leaving (Esc).  Every commit here closes a command that
// went through; every other way out leaves the open transaction alone (the
// screen rolls it back when it closes).
#include "sale/screen/UfrmVendaBalcao.h"

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/UGetSerial.h"
#include "core/UString.h"
#include "core/UValidacao.h"
#include "core/uDtoSAT.h"
#include "core/uHelpers.h"
#include "finance/accounts/UFinanceiro.h"
#include "sale/controller/uCancelamentoVenda.h"
#include "sale/records/Blo/Pontuacao.h"
#include "sale/records/uConsultasVendaBalcao.h"
#include "sale/records/uDtoItensVenda.h"
#include "sale/records/uDtoPessoa.h"
#include "sale/screen/UVendaBalcaoFiscal.h"
#include "sale/screen/UVendaBalcaoTEF.h"
#include "sale/screen/ufrmCancelamentoCFe.h"
#include "sale/screen/ufrmReimprimirCFe.h"
#include "sale/till/UControleCaixa.h"
#include "shell/UConfig.h"
#include "shell/UConfigSATArmazenado.h"
#include "shell/forms/UFormBase.h"
#include "shell/forms/UPrincipal.h"
#include "shell/forms/UlstAuxiliar.h"
#include "voza/base/Exception.h"

#include <QtSql/QSqlQuery>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QInputDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

namespace {

TControleCaixa& Caixa(QSqlDatabase c) { return *TControleCaixa::GetInstance(c); }
int CaixaEstacao() { return TConfigIni::GetInstance()->IdCaixa(); }

// One hook for the whole process, built on first use. While it is empty, PedirMotivo shows its own
// input dialog.
TfrmVendaBalcao::TPedirMotivo& PedirMotivoInstalado() {
  static TfrmVendaBalcao::TPedirMotivo f;
  return f;
}

}  // namespace

// Takes effect for all instances of the screen, since the hook is static. Passing an empty
// function brings the input dialog back.
void TfrmVendaBalcao::DefinirPedirMotivo(TPedirMotivo pedir) { PedirMotivoInstalado() = std::move(pedir); }

// ---------------------------------------------------------------------------
// Menus

void TfrmVendaBalcao::MontarMenus() {
  // The screen is the menu's parent, so Qt deletes the menu, and the actions added to it, together
  // with the screen.
  pFuncoesADM = new QMenu(this);
  pFuncoesADM->setObjectName(QStringLiteral("pFuncoesADM"));
  // Builds one action and returns it so that the field can be kept: AjustarMenus later shows or
  // hides the items through those fields. The visible text goes through fromUtf8 because some of
  // it has accents; the object names are plain ASCII.
  auto item = [this](QMenu* m, const char* nome, const char* texto, void (TfrmVendaBalcao::*acao)()) {
    QAction* a = m->addAction(QString::fromUtf8(texto));
    a->setObjectName(QString::fromLatin1(nome));
    // The method pointer is captured by value because item's parameters are gone by the time the
    // action fires. Passing the screen as context ends the connection when the screen is
    // destroyed.
    connect(a, &QAction::triggered, this, [this, acao] { FormBase::Protegido([this, acao] { (this->*acao)(); }); });
    return a;
  };
  AberturadeCaixa1 = item(pFuncoesADM, "AberturadeCaixa1", "Abertura de Caixa", &TfrmVendaBalcao::AberturadeCaixa1Click);
  FechamentodeCaixa1 =
      item(pFuncoesADM, "FechamentodeCaixa1", "Fechamento de Caixa", &TfrmVendaBalcao::FechamentodeCaixa1Click);
  VisualizarCaixa1 = item(pFuncoesADM, "VisualizarCaixa1", "Visualizar Caixa", &TfrmVendaBalcao::VisualizarCaixa1Click);
  Suprimento1 = item(pFuncoesADM, "Suprimento1", "Suprimento", &TfrmVendaBalcao::Suprimento1Click);
  Sangria1 = item(pFuncoesADM, "Sangria1", "Sangria", &TfrmVendaBalcao::Sangria1Click);
  Despesa1 = item(pFuncoesADM, "Despesa1", "Despesa", &TfrmVendaBalcao::Despesa1Click);
  ReimprimirVenda1 = item(pFuncoesADM, "ReimprimirVenda1", "Reimprimir Venda", &TfrmVendaBalcao::ReimprimirVenda1Click);
  ReimprimirSuprimentoSangria1 = item(pFuncoesADM, "ReimprimirSuprimentoSangria1", "Reimprimir Suprimento/Sangria",
                                      &TfrmVendaBalcao::ReimprimirSuprimentoSangria1Click);
  // Kept in a field because its visibility also depends on the settings AjustarMenus reads.
  SeparadorADM = pFuncoesADM->addSeparator();
  LeituraX1 = item(pFuncoesADM, "LeituraX1", "Leitura &X", &TfrmVendaBalcao::LeituraX1Click);
  ReduoZ1 = item(pFuncoesADM, "ReduoZ1", "Redução &Z", &TfrmVendaBalcao::ReduoZ1Click);

  pTef = new QMenu(this);
  pTef->setObjectName(QStringLiteral("pTef"));
  ReimprimirTransao1 = item(pTef, "ReimprimirTransao1", "Reimprimir Transação", &TfrmVendaBalcao::ReimprimirTransao1Click);
  ResgatedePrmio1 = item(pTef, "ResgatedePrmio1", "Resgate de Prêmio", &TfrmVendaBalcao::ResgatedePrmio1Click);
  CancelarUltimaTransao1 =
      item(pTef, "CancelarUltimaTransao1", "Cancelar Transação", &TfrmVendaBalcao::CancelarUltimaTransao1Click);
}

// Needs MontarMenus to have run, since it uses the actions made there. With a fiscal printer
// configured, ControleDoCaixa off and neither NFC-e nor SAT in use, the menu is left with just
// Leitura X and Redução Z, without a separator, and btnADM stays visible because ecf alone is
// enough.
void TfrmVendaBalcao::AjustarMenus() {
  const bool nfce = NFCeAtivo();
  const bool ecf = ECFConfigurado();
  const bool controle = ConsultasVendaBalcao::ConfigLogica(fConector, QStringLiteral("InfoGeral"),
                                                           QStringLiteral("ControleDoCaixa"), false);
  ReimprimirVenda1->setVisible(nfce || SATConfigurado());
  LeituraX1->setVisible(ecf);
  ReduoZ1->setVisible(ecf);
  SeparadorADM->setVisible(ecf && controle);
  for (QAction* a : {AberturadeCaixa1, FechamentodeCaixa1, VisualizarCaixa1, Suprimento1, Sangria1, Despesa1,
                     ReimprimirSuprimentoSangria1})
    a->setVisible(controle);
  btnADM->setVisible(controle || nfce || SATConfigurado() || ecf);
  btnTEF->setVisible(TEFAtivoVendaBalcao());
}

void TfrmVendaBalcao::btnFuncoesADMClick() {
  // The button's state rules the command however it is reached, so a key cannot open a menu whose
  // button is off. isHidden looks at the button's own flag and, unlike isVisible, does not depend
  // on its parents being shown.
  if (!btnADM->isEnabled() || btnADM->isHidden()) return;
  pFuncoesADM->popup(btnADM->mapToGlobal(QPoint(1, btnADM->height())));
}

void TfrmVendaBalcao::btnTEFClick() {
  if (!btnTEF->isEnabled() || btnTEF->isHidden()) return;
  pTef->popup(btnTEF->mapToGlobal(QPoint(1, btnTEF->height())));
}

// The gate of the commands that look into the till or move money in it: it passes the screen's
// operator, while the closing and the Z reduction pass -1 in that place.
bool TfrmVendaBalcao::CaixaVerificado() {
  return Caixa(fConector).VerificarCaixa(CaixaEstacao(), Operador(), true);
}

// Shows the refusal itself, so callers just stop on false and must not add a message of their own.
bool TfrmVendaBalcao::Senha(const QString& texto) {
  TSenha senha(fConector);
  senha.SetTitulo(windowTitle());
  senha.SetTexto(texto);
  const TReturnBoolean r = senha.ParaDesconto(false);
  if (r.Value) return true;
  Erro(r.Mensage);
  return false;
}

// ---------------------------------------------------------------------------
// The administrative menu

bool TfrmVendaBalcao::CaixaDaEstacao(bool avisar) {
  // An id of zero or less skips the query, and a query that fails counts as a till that does not
  // exist. The message tells the two cases apart: id 3 without a row in caixas names till 3, id 0
  // says the station has no till. With avisar false the answer is silent.
  const int caixa = CaixaEstacao();
  bool existe = false;
  if (caixa > 0) {
    QSqlQuery q(fConector);
    q.prepare(QStringLiteral("SELECT 1 FROM caixas WHERE idCaixa = ?"));
    q.addBindValue(caixa);
    existe = q.exec() && q.next();
  }
  if (existe || !avisar) return existe;
  const QString onde = QStringLiteral(
      "Cadastre o caixa em Financeiro > Base > Caixas e escolha-o como \"Caixa Padrão\" em Manutenção > "
      "Configurações Livres, aba Vendas.");
  Erro((caixa > 0 ? QStringLiteral("O caixa %1 desta estação não está cadastrado.").arg(caixa)
                  : QStringLiteral("Esta estação não tem caixa.")) +
       QLatin1Char('\r') + onde);
  return false;
}

// Both ways out refresh the screen's notice, so it also follows an opening that was refused.
void TfrmVendaBalcao::AberturadeCaixa1Click() {
  if (!CaixaDaEstacao(true)) {
    AtualizarAviso();
    return;
  }
  // The question comes only after AbrirCaixa succeeded, by the short circuit of &&.
  // Suprimento1Click then verifies the till once more by itself.
  if (Caixa(fConector).AbrirCaixa(CaixaEstacao(), Operador(), true) &&
      Mensagem(QStringLiteral("Deseja fazer o suprimento?"), windowTitle(), MB::YESNO | MB::ICONQUESTION) == IDYES)
    Suprimento1Click();
  AtualizarAviso();
}

void TfrmVendaBalcao::FechamentodeCaixa1Click() {
  if (!CaixaDaEstacao(true)) return;
  TControleCaixa& caixa = Caixa(fConector);
  if (caixa.VerificarCaixa(CaixaEstacao(), -1, false)) {
    // Open sales block the closing only when a single till is open. With two open tills this one
    // may close, as the other can still finish those sales; the last one may not.
    if (caixa.GetQtdeCaixaAberto(0) == 1 && caixa.GetVendaEmAberto())
      Erro(QStringLiteral("O Caixa não pode ser fechado porque ainda há vendas em aberto."));
    else if (Mensagem(QStringLiteral("Deseja executar o fechamento do caixa?"), windowTitle(),
                      MB::YESNO | MB::ICONQUESTION) != IDNO) {
      // The shift this closing ends: its A4 report is offered once it is closed.
      auto turno = [this](bool aberto) {
        QSqlQuery q(fConector);
        // Newest shift of this station's till, still open or already closed according to
        // dtHrSaida. The result is 0 when there is no such shift or the query fails, and 0 never
        // leads to a report.
        q.prepare(QStringLiteral("SELECT idEntradaOperador FROM entrada_operadores WHERE idCaixa = ? AND dtHrSaida IS ") +
                  (aberto ? QStringLiteral("NULL") : QStringLiteral("NOT NULL")) +
                  QStringLiteral(" ORDER BY idEntradaOperador DESC LIMIT 1"));
        q.addBindValue(CaixaEstacao());
        return q.exec() && q.next() ? q.value(0).toInt() : 0;
      };
      // Read before closing, because afterwards the shift is no longer found by its empty
      // dtHrSaida. The second look-up proves which shift ended: if 41 was open and the newest
      // closed one is now 41, its report is offered; if the newest closed one is still 40, nothing
      // is offered.
      const int aberto = turno(true);
      if (caixa.FecharCaixa(CaixaEstacao(), Operador(), true, TSistemaOrigem::soTodos) && aberto > 0 &&
          turno(false) == aberto &&
          Mensagem(QStringLiteral("Caixa fechado.\rDeseja imprimir o relatório de fechamento do caixa?"), windowTitle(),
                   MB::YESNO | MB::ICONQUESTION) == IDYES)
        FormulariosCaixa().RelatorioFechamento(aberto);
    }
  } else {
    Erro(QStringLiteral("O Caixa já está fechado."));
  }
  AtualizarAviso();
}

void TfrmVendaBalcao::VisualizarCaixa1Click() {
  // The till is verified first, so the password is not asked for when the till already refuses the
  // command.
  if (!CaixaVerificado() || !Senha(QStringLiteral("Digite a senha para visualizar o Caixa."))) return;
  Caixa(fConector).ExibirPrevia(CaixaEstacao(), TSistemaOrigem::soTodos);
}

void TfrmVendaBalcao::Suprimento1Click() {
  if (!CaixaVerificado()) return;
  FormulariosCaixa().Suprimento();
}

void TfrmVendaBalcao::Sangria1Click() {
  if (!CaixaVerificado() || !Senha(QStringLiteral("Digite a senha para realizar a sangria."))) return;
  FormulariosCaixa().Sangria();
}

void TfrmVendaBalcao::Despesa1Click() {
  if (!CaixaVerificado()) return;
  FormulariosCaixa().LancaDespesa();
}

void TfrmVendaBalcao::ReimprimirSuprimentoSangria1Click() { FormulariosCaixa().ReimprimirSuprimentoSangria(); }

QString TfrmVendaBalcao::ArquivoCFe(const QString& Data, const QString& Chave) const {
  // Only a month folder of six digits and a key of 44 digits make a path:
  // anything else could lead outside the CF-e archive.
  static const QRegularExpression mes(QStringLiteral("^\\d{6}$"));
  static const QRegularExpression chave(QStringLiteral("^\\d{44}$"));
  // An empty result means "no usable path". Callers must test for it before asking whether the
  // file exists.
  if (!mes.match(Data).hasMatch() || !chave.match(Chave).hasMatch()) return {};
  QString pasta;
  try {
    // A setting that cannot be read is logged and ends as an empty path, so the cashier gets the
    // callers' "file not found" message instead of an exception.
    pasta = TConfigSATArmazenado(fConector).Ler(QStringLiteral("DiretorioXML")).toString();
  } catch (const std::exception& e) {
    GravarLogErro(QStringLiteral("TfrmVendaBalcao.ArquivoCFe: ") + MensagemDe(e));
    return {};
  }
  // The stored folder may use backslashes; fromNativeSeparators turns them into the slashes QDir
  // works with on Windows. The month folder and the key then name the file, as in
  // CF-e/Aut/<Data>/<Chave>-cfe.xml below the configured folder.
  return QDir(QDir::fromNativeSeparators(pasta)).filePath(QStringLiteral("CF-e/Aut/") + Data + QLatin1Char('/') + Chave +
                                                           QStringLiteral("-cfe.xml"));
}

// The picker needs the connection and the emission type before exec. Its key is used directly for
// an NFC-e, while a CF-e also needs its month folder, since that document is printed from the XML
// on disk.
void TfrmVendaBalcao::ReimprimirVenda1Click() {
  TfrmReimprimirCFe picker(this);
  picker.SetConector(fConector);
  picker.SetTipoEmissao(fTipoEmissao);
  if (picker.exec() != QDialog::Accepted) return;
  if (fTipoEmissao == TTipoEmissaoDocumento::NFCe) {
    std::shared_ptr<IEmissorNFe> emissor = GetEmissorNFe(fConector);
    const TReturnBoolean r = emissor->CarregarPelaChave(picker.Chave());
    // Imprimir takes no key: it prints what CarregarPelaChave loaded, so a failed load has to stop
    // here.
    if (r.HasError) {
      Erro(r.Mensage);
      return;
    }
    emissor->Imprimir();
  } else if (fTipoEmissao == TTipoEmissaoDocumento::CFe) {
    const QString arquivo = ArquivoCFe(picker.Data(), picker.Chave());
    if (arquivo.isEmpty() || !QFileInfo::exists(arquivo)) {
      Erro(QStringLiteral("Arquivo XML não encontrado"));
      return;
    }
    if (SATGlobal) SATGlobal->ImprimirCFe(arquivo);
  }
}

void TfrmVendaBalcao::LeituraX1Click() {
  try {
    IPAFVendaBalcao& paf = PAFVendaBalcao();
    // The connection is checked first, so the fiscal day is asked about only when the printer
    // answers. An open coupon is looked for last and stops the report.
    if (!paf.ChecaConexao(false) || !paf.ChecaDiaFiscalAberto()) return;
    if (ECFVenda().CupomFiscalAberto()) {
      Erro(QStringLiteral("Um cupom fiscal está ABERTO."));
      return;
    }
    paf.LeituraX();
  } catch (const std::exception& e) {
    const QString texto = QStringLiteral("TfrmVendaBalcao.LeituraX1Click: ") + MensagemDe(e);
    GravarLogErro(texto);
    Erro(texto);
  }
}

// The order of the steps matters. Whatever can refuse is asked before the till is closed, the till
// is closed before the Z reduction goes out, and the card client's day ends last.
void TfrmVendaBalcao::ReduoZ1Click() {
  try {
    IPAFVendaBalcao& paf = PAFVendaBalcao();
    if (!paf.ChecaConexao(false) || !paf.ChecaDiaFiscalAberto()) return;
    IECFVenda& ecf = ECFVenda();
    if (ecf.CupomFiscalAberto()) {
      Erro(QStringLiteral("Um cupom fiscal esta ABERTO."));
      return;
    }
    if (Mensagem(QStringLiteral("Deseja emitir a redução Z?"), windowTitle(), MB::YESNO | MB::ICONQUESTION) == IDNO)
      return;
    if (ecf.LeituraXPendente()) {
      Erro(QStringLiteral("Não é possivel emitir a recução Z\rLeitura X pendente."), QStringLiteral("ECF"));
      return;
    }
    // The coupons the printer left in doubt are settled before the till is
    // closed: a sale it never printed leaves the till's figures first.
    if (const QString pendencia = paf.PendenciaAntesDe(QStringLiteral("Redução Z")); !pendencia.isEmpty()) {
      Erro(pendencia);
      return;
    }
    TControleCaixa& caixa = Caixa(fConector);
    // With UsaControleCaixa off, or no open shift in this till, the reduction goes straight on.
    // Otherwise the shift has to be closed first: declining the question or a closing that fails
    // ends the command with no Z reduction issued.
    if (ConsultasVendaBalcao::ConfigLogica(fConector, QStringLiteral("InfoGeral"), QStringLiteral("UsaControleCaixa"),
                                           false) &&
        caixa.VerificarCaixa(CaixaEstacao(), -1, false)) {
      if (Mensagem(QStringLiteral("Deseja executar o fechamento do caixa?"), windowTitle(),
                   MB::YESNO | MB::ICONQUESTION) != IDYES)
        return;
      if (!caixa.FecharCaixa(CaixaEstacao(), Operador(), true, TSistemaOrigem::soTodos)) return;
    }
    // An exception from the reduction goes to the handler below, so the card client's day is not
    // ended for a reduction that failed.
    paf.ReducaoZ(true);
    FinalizaDiaTEFVendaBalcao();
  } catch (const std::exception& e) {
    const QString texto = QStringLiteral("TfrmVendaBalcao.ReduoZ1Click: ") + MensagemDe(e);
    GravarLogErro(texto);
    Erro(texto);
  }
}

// ---------------------------------------------------------------------------
// The TEF menu: its errors are the card client's to show.

void TfrmVendaBalcao::ReimprimirTransao1Click() {
  try {
    if (fVenda) fVenda->ReimprimirTEF();
  } catch (const std::exception&) {
  }
}

void TfrmVendaBalcao::ResgatedePrmio1Click() {
  try {
    ResgatePremioTEFVendaBalcao();
  } catch (const std::exception&) {
  }
}

// Works in two stages that cannot be undone together: the card client refunds first, then
// CancelarVendaDoCartao brings the stored sale into line. That is why the password and the till's
// shift are settled before the first stage.
void TfrmVendaBalcao::CancelarUltimaTransao1Click() {
  // Refunding a card is cancelling (part of) a sale: the same right as the
  // counter's cancel, and a refusal is told.
  if (!fVenda || !Senha(QStringLiteral("Digite a senha para cancelar a venda"))) return;
  // The sale the card paid follows the refund: the till's shift must be open
  // before the card is refunded.
  if (const QString recusa = RecusaEstornoNoCaixa(fConector, CaixaEstacao(), false); !recusa.isEmpty()) {
    Erro(recusa);
    return;
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QString erro;
  bool cancelado = false;
  // The exception is caught here rather than let through, so the wait cursor is restored on
  // failure as well. An override cursor left behind would stay over the whole application.
  try {
    cancelado = fVenda->CancelarTEF();
  } catch (const std::exception& e) {
    GravarLogErro(QStringLiteral("TfrmVendaBalcao.CancelarUltimaTransao1Click: ") + MensagemDe(e));
    erro = QStringLiteral("\rO motivo ficou no registro de erros do sistema.");
  }
  QApplication::restoreOverrideCursor();
  // Reached both by a plain refusal and by an exception. Only the exception fills erro, so the
  // pointer to the error log is shown only when something was written there.
  if (!cancelado) {
    Erro(QStringLiteral("A transação TEF não foi cancelada: nada foi estornado no cartão.") + erro);
    return;
  }
  // The control number is read after the refund. Without a card client, or without a number, the
  // text is empty, and the next method takes that as "no stored sale to follow".
  CancelarVendaDoCartao(TEFGlobal ? TEFGlobal->GetNumControle().trimmed() : QString());
}

void TfrmVendaBalcao::CancelarVendaDoCartao(const QString& controle) {
  // The card is refunded: the stored sale it paid follows it, with its
  // accounts and till, in one transaction.  The client has no undo of a
  // refund, so a refusal here is told to the cashier and the error log.
  const QString estornado = QStringLiteral("A transação TEF foi cancelada e o valor estornado no cartão.");
  // These live outside the lambda because the messages below are chosen by them: a deadlock or
  // error first, then a sale kept for its fiscal document, then a cancelled sale, and last a
  // refund with no stored sale.
  std::int64_t idVenda = 0;
  bool documento = false;
  bool impasse = false;
  QString erro;
  try {
    impasse = RepetirAposImpasse(
        fConector, kTentativasTransacao,
        [&] {
          // Looked up again on each attempt, since the lambda may run more than once after a
          // deadlock. Anything it sets must therefore be assigned anew and not accumulated.
          idVenda = controle.isEmpty() ? 0 : VendaDoCartao(fConector, controle);
          if (idVenda <= 0) return true;
          // A false result marks a sale with an issued fiscal document. It is not cancelled here,
          // and nothing is committed for it.
          documento = !TVenda::CancelarVendaGravada(fConector, idVenda);
          if (!documento) Commit();
          return true;
        },
        nullptr);
  } catch (const std::exception& e) {
    erro = MensagemDe(e);
  }
  if (impasse) erro = QStringLiteral("Outro caixa gravava os mesmos registros no mesmo instante.");
  if (!erro.isEmpty()) {
    // Undone before anything else, so that a half-done cancel cannot go in with the commit of a
    // later command. The connection may itself be what failed, hence the check.
    if (fConector.isOpen()) fConector.rollback();
    GravarLogErro(QStringLiteral("TfrmVendaBalcao.CancelarUltimaTransao1Click: cartão %1 estornado, venda %2 não "
                                 "cancelada: ")
                      .arg(controle, QString::number(idVenda)) +
                  erro);
    // The look-up itself may have failed: the sale is then named by its card.
    const QString venda = idVenda > 0 ? QStringLiteral("da venda %1").arg(idVenda)
                                      : QStringLiteral("da venda do cartão %1").arg(controle);
    Erro(estornado + QStringLiteral("\rMas o cancelamento %1 não foi gravado: a venda, as contas e o caixa "
                                    "continuam como pagos. Avise o responsável pelo caixa.\r")
                         .arg(venda) +
         (impasse ? erro : QStringLiteral("O motivo ficou no registro de erros do sistema.")));
    return;
  }
  // The refund stands but the sale stays as paid, so the books and the card differ until the
  // document is cancelled. The log keeps both numbers and the cashier is sent to F8.
  if (documento) {
    GravarLogErro(QStringLiteral("TfrmVendaBalcao.CancelarUltimaTransao1Click: cartão %1 estornado, a venda %2 tem "
                                 "documento fiscal emitido e continua gravada")
                      .arg(controle)
                      .arg(idVenda));
    Aviso(estornado + QStringLiteral("\rA venda %1 tem documento fiscal emitido e continua gravada como paga: "
                                     "cancele o documento (F8) para que a venda, as contas e o caixa acompanhem o "
                                     "estorno.")
                          .arg(idVenda));
  } else if (idVenda > 0) {
    Aviso(estornado + QStringLiteral("\rA venda %1, paga com este cartão, foi cancelada com as suas contas e o "
                                     "caixa.")
                          .arg(idVenda));
  } else {
    Aviso(estornado);
  }
}

// ---------------------------------------------------------------------------
// Open sales

void TfrmVendaBalcao::btnVendasClick() {
  TlstAuxiliar lst(this, fConector, true);
  lst.setWindowTitle(QStringLiteral("Lista auxiliar de Vendas"));
  lst.zrqAuxiliar->SetSQL(ConsultasVendaBalcao::SQLListaVendas());
  // Hidden from the cashier but still part of the query: the id is read from the chosen row below.
  lst.SetOcultarCampo(QStringLiteral("idVenda"));
  lst.Open();
  // A list accepted with no rows has no id to read, so it ends like a cancelled one.
  if (lst.exec() != QDialog::Accepted || lst.zrqAuxiliar->IsEmpty()) return;
  AbrirVenda(lst.zrqAuxiliar->FieldByName(QStringLiteral("idVenda")).AsLargeInt(), false, false);
}

// Rebuilds the screen from a stored sale. NovaVenda clears what was there first, so when
// SelectVenda does not find or accept the sale, the screen is left on an empty new one. RVKM shows
// the subtotal and fee panels, PagamentoParcial the advance payment panel.
void TfrmVendaBalcao::AbrirVenda(std::int64_t idVenda, bool RVKM, bool PagamentoParcial) {
  try {
    NovaVenda();
    if (!fVenda->SelectVenda(idVenda, fTipoEmissao == TTipoEmissaoDocumento::CFe)) return;
    fVenda->SetPagamentoParcial(PagamentoParcial);
    const TVendaDto& v = *fVenda->GetDados();
    for (int i = 0; i < v.Itens.Count(); ++i) {
      const TItemVendaDto* linha = v.Itens.GetObject(i);
      // Cancelled items stay in the list but get no row. The line receives the index in Itens, not
      // the row number: with items 0, 1 and 2 and item 1 cancelled, the two rows carry 0 and 2.
      if (linha->Cancelado == QLatin1String("S")) continue;
      AcrescentarLinha(*linha, i);
    }
    // A sale without a customer leaves the fields as NovaVenda left them.
    if (const TPessoaDto* c = v.Cliente) {
      edtNome->setText(c->Razaosocial());
      edtCpfCnpj->setText(c->Cpfcnpj());
      edtCidade->setText(c->Cidade());
      edtUF->setText(c->Uf());
      edtBairro->setText(c->Bairro());
      edtLogradouro->setText(c->Logradouro());
      edtNumero->setText(c->Numero());
    }
    pnlSubTotal->setVisible(RVKM);
    pnlTaxas->setVisible(RVKM);
    pnlPgtoAntecipado->setVisible(PagamentoParcial);
    if (Delivery)
      for (QLabel* l : pnlTaxas->findChildren<QLabel*>())
        if (l != lblTaxas) l->setText(QStringLiteral("TAXA DE ENTREGA"));
    // Settled before the totals are worked out and before the sale is marked as open, so the
    // reopened sale does not start on top of the previous one's card transactions.
    LimparTransacoesTEFVendaBalcao(false);
    AtualizarTotais();
    bVendaAberta = true;
    BloquearCampos(false, false);
    btnGravar->setVisible(!AutoFechar);
    AtualizarAviso();
  } catch (const std::exception& e) {
    // Puts the method's name in front of the message and passes it on. The new exception is a
    // plain Exception, so callers cannot tell the original type.
    throw Exception(QStringLiteral("AbrirVenda.") + MensagemDe(e));
  }
}

// ---------------------------------------------------------------------------
// Saving for later

void TfrmVendaBalcao::btnGravarClick() {
  if (btnGravar->isHidden() || !btnGravar->isEnabled() || !fVenda) return;
  TVendaDto& v = *fVenda->GetDados();
  // The delivery or service fee counts too: a sale is treated as having nothing to save only when
  // items and ValorTaxa together come to exactly zero.
  if (v.GetTotal(true, true, true) + ValorTaxa == Currency()) return;
  // Tested ahead of the question and of the assignments below, so a refusal here leaves the sale's
  // data untouched.
  if (!VendaCabeNasColunas()) return;
  if (Mensagem(QStringLiteral("Deseja gravar a venda?"), windowTitle(), MB::YESNO | MB::ICONQUESTION) == IDNO) return;
  try {
    v.Tipo = QStringLiteral("ESP");
    // Date and time are those of the saving: a sale reopened and saved again gets new ones.
    v.DtVenda = QDate::currentDate();
    v.HrVenda = QTime::currentTime();
    v.Status = TStatusVenda::svAberta;
    if (v.Cliente) {
      v.Cliente->SetRazaosocial(edtNome->text());
      // Only the digits go to the record: 123.456.789-09 on screen becomes 12345678909.
      v.Cliente->SetCpfcnpj(ApenasNumeros(edtCpfCnpj->text()));
    }
    // Has to be taken before Gravar: it is the state that DesfazerPreFinalizar goes back to when
    // the store is refused.
    const TVenda::TPontoGravacao ponto = fVenda->PontoGravacao();
    const TReturnBoolean r = fVenda->Gravar();
    if (r.HasError) {
      // Nothing of a refused store stays for a later commit, and the next
      // try writes the sale whole.
      DesfazerPreFinalizar(ponto);
      Erro(MensagemDaGravacao(r.Mensage));
      return;
    }
    Commit();
    NovaVenda();
  } catch (const std::exception& e) {
    fConector.rollback();
    // MensagemDaGravacao gives back an unknown error unchanged. A different text therefore means a
    // refusal it can explain to the cashier, shown here; anything else goes up with the method's
    // name in front.
    if (const QString recusa = MensagemDaGravacao(MensagemDe(e)); recusa != MensagemDe(e)) {
      Erro(recusa);
      return;
    }
    throw Exception(QStringLiteral("TfrmVendaBalcao.btnGravarClick: ") + MensagemDe(e));
  }
}

// ---------------------------------------------------------------------------
// Cancelling

void TfrmVendaBalcao::CancelarVendaOuDocumento() {
  if (!fVenda) return;
  // F8 has two meanings. A sale with an id or with at least one item is cancelled itself; only an
  // empty screen, id 0 and no items, reaches for the last issued document.
  if (fVenda->GetDados()->IdVenda != 0 || fVenda->GetDados()->Itens.Count() > 0)
    CancelarVendaAtual(true);
  else
    CancelarDocumentoAnterior();
}

// Perguntar false skips both the password and the question, for BtnFecharClick, which has asked
// its own. The warning about spent points is given in either case. True means the sale is
// cancelled, committed and replaced by a new one.
bool TfrmVendaBalcao::CancelarVendaAtual(bool Perguntar) {
  if (fCFeNaoGravado && fVenda && fCFeNaoGravado->IdVenda == fVenda->GetDados()->IdVenda) {
    // Cancelling the sale here would leave its issued coupon behind: the
    // sale is stored with it first, and the coupon cancelled as the last one.
    Erro(QStringLiteral("O CF-e %1 desta venda foi emitido e a venda ainda não foi gravada: finalize-a (F6) para "
                        "gravá-la com ele e, se for preciso, cancele-o depois como o último cupom.")
             .arg(fCFeNaoGravado->NumCFe));
    return false;
  }
  if (Perguntar) {
    if (!Senha(QStringLiteral("Digite a senha para cancelar a venda"))) return false;
    if (Mensagem(QStringLiteral("Deseja cancelar esta venda?"), windowTitle(), MB::YESNO | MB::ICONQUESTION) == IDNO)
      return false;
  }
  // Points the sale earned and its customer spent since: asked, as the last
  // document's cancel asks.
  const CancelamentoVenda::TPontosDaVenda pontos =
      CancelamentoVenda::PontosDaVenda(fConector, fVenda->GetDados()->IdVenda);
  if (const QString aviso = CancelamentoVenda::AvisoDosPontos(pontos);
      !aviso.isEmpty() && Mensagem(aviso + QStringLiteral("\rDeseja cancelar a venda mesmo assim?"), windowTitle(),
                                   MB::YESNO | MB::ICONQUESTION) != IDYES)
    return false;
  try {
    fVenda->CancelarVenda();
    // Checked again inside the same transaction, once the cancel has taken the points back: the
    // customer may have spent more while the question was on screen. The refusal is thrown so that
    // it shares the rollback and message of any other failure.
    const QString recusa = Blo::Pontuacao::RecusaSaldoDePontos(fConector, pontos.IdCliente, pontos.Pontos,
                                                               pontos.PisoAceito());
    if (!recusa.isEmpty()) throw Exception(recusa);
  } catch (const std::exception& e) {
    // Nothing of a cancel that stopped half-way is kept: the sale stays on
    // screen, stored as it was.
    if (fConector.isOpen()) fConector.rollback();
    Erro(QStringLiteral("A venda não foi cancelada: nada foi alterado.\r") + MensagemDe(e));
    return false;
  }
  LimparTransacoesTEFVendaBalcao(true);
  Commit();
  // Taken before NovaVenda starts another sale, and shown after it, so the cashier sees the notice
  // over a screen that is already clear.
  const QString aviso = fVenda->AvisoCancelamento();
  NovaVenda();
  if (!aviso.isEmpty()) Aviso(aviso);
  return true;
}

bool TfrmVendaBalcao::PedirMotivo(QString& motivo) {
  // An installed hook answers in place of the dialog, with the same contract: false means the
  // cashier gave up, true leaves the reason in motivo.
  if (PedirMotivoInstalado()) return PedirMotivoInstalado()(motivo);
  bool ok = false;
  // The text passed in is offered as the starting value, so a reason that was too short can be
  // completed instead of typed again.
  motivo = QInputDialog::getText(this, windowTitle(), QStringLiteral("Informe o motivo do cancelamento."),
                                 QLineEdit::Normal, motivo, &ok);
  return ok;
}

// Identifies the document in one of two ways: by its key with coo 0 for an NFC-e or CF-e, or by
// coupon number and printer serial with an empty key for a fiscal coupon. On false the message has
// been shown and callers must stop, since the database was rolled back.
bool TfrmVendaBalcao::RegistrarCancelamento(const QString& chave, int coo, const QString& serie) {
  // The document is already cancelled outside: what is left is the
  // database's part, in one transaction, tried again after a deadlock.
  IMovimentacaoBlo* movimentacao = fVenda->GetMovimentancaoBlo();
  QString erro;
  bool impasse = false;
  try {
    impasse = RepetirAposImpasse(
        fConector, kTentativasTransacao,
        [&] {
          // The id found here links the rest: the sale and the accounts that came from this
          // movement are cancelled by it. When no movement is found, both steps are skipped. The
          // commit comes last, so an attempt that hits a deadlock has stored nothing.
          const TReturnInt64 id = movimentacao->Cancelar(chave, coo, serie);
          if (id.Value > 0) {
            fVenda->GetVendaBlo()->Cancelar(id.Value);
            CancelarContasPorOrigem(TTipoOrigem::toMovimentacao, false, id.Value, fConector);
          }
          fVenda->CancelarVenda();
          Commit();
          return true;
        },
        nullptr);
  } catch (const std::exception& e) {
    erro = MensagemDe(e);
  }
  // Success needs both: no exception, and no deadlock left after the last attempt. A deadlock
  // leaves erro empty, so testing the text alone would miss it.
  if (!impasse && erro.isEmpty()) {
    if (!fVenda->AvisoCancelamento().isEmpty()) Aviso(fVenda->AvisoCancelamento());
    return true;
  }
  if (fConector.isOpen()) fConector.rollback();
  Erro(QStringLiteral("O documento foi cancelado, mas o cancelamento não foi gravado: a venda, o estoque e as contas "
                      "continuam como estavam.\r") +
       (impasse ? QStringLiteral("Outro caixa gravava os mesmos registros no mesmo instante.") : erro));
  return false;
}

bool TfrmVendaBalcao::ConferirDocumentoACancelar(const QString& chave, int coo, const QString& serie) {
  // A returned refusal is final, while spent points are just a question the cashier may accept.
  // Without a points warning the result is true and nothing is asked.
  const QString recusa = CancelamentoVenda::RecusaDevolucao(fConector, chave, coo, serie);
  if (!recusa.isEmpty()) {
    Erro(recusa);
    return false;
  }
  const QString aviso = CancelamentoVenda::AvisoPontos(fConector, chave, coo, serie);
  return aviso.isEmpty() || Mensagem(aviso + QStringLiteral("\rDeseja cancelar a venda mesmo assim?"), windowTitle(),
                                     MB::YESNO | MB::ICONQUESTION) == IDYES;
}

// The coupon a fiscal printer's cancel reaches, held from the moment its
// number is handed out until the printer is asked to cancel it: every other
// way out gives the number back, so that the next F8 names it again.
struct TfrmVendaBalcao::TCupomACancelar {
  // Zero stands for "no number handed out", and the destructor then has nothing to give back.
  int COO = 0;
  QString Serie;
  QString Descricao;  // what the cashier is told of it before the question
  bool Enviado = false;
  // Giving the number back here covers early returns and exceptions alike. An exception must not
  // leave a destructor, as that would end the program, so a failure is only logged.
  ~TCupomACancelar() {
    if (Enviado || COO <= 0) return;
    try {
      ECFVenda().DevolverCOOCuponCancelavel(COO);
    } catch (const std::exception& e) {
      GravarLogErro(QStringLiteral("TfrmVendaBalcao.CancelarDocumentoAnterior: COO %1 não devolvido: ").arg(COO) +
                    MensagemDe(e));
    }
  }
};

// Two results must not be confused. Null means the command was refused and the cashier already
// told; an object with COO 0 means the printer offered no number, and the cancel may still be
// tried, without a description.
std::unique_ptr<TfrmVendaBalcao::TCupomACancelar> TfrmVendaBalcao::CupomACancelar() {
  IPAFVendaBalcao& paf = PAFVendaBalcao();
  if (!paf.ChecaConexao(false)) {
    Aviso(QStringLiteral("Sem conexão com a ECF."));
    return nullptr;
  }
  if (!paf.ChecaDiaFiscalAberto()) {
    Aviso(QStringLiteral("Dia fiscal fechado."));
    return nullptr;
  }
  // A coupon the printer left in doubt is settled first, by what the
  // printer records, as before any other document: the cancel then reaches
  // the printer's last coupon, never one still open.
  if (const QString pendencia = paf.PendenciaAntesDe(QStringLiteral("Cancelamento do cupom fiscal"));
      !pendencia.isEmpty()) {
    Erro(pendencia);
    return nullptr;
  }
  IECFVenda& ecf = ECFVenda();
  auto cupom = std::make_unique<TCupomACancelar>();
  cupom->Serie = ecf.NumFabricacao();
  cupom->COO = ecf.GetCOOCuponCancelavel();
  if (cupom->COO <= 0) return cupom;
  // The coupon is this printer's: another printer counts the same COOs.
  QSqlQuery q(fConector);
  // Has the driver return decimals as text, so the total is not rounded through a double before
  // MoedaDoBanco reads it.
  q.setNumericalPrecisionPolicy(QSql::HighPrecision);
  ExecutarSQLPreparado(q,
                       QStringLiteral("SELECT dtEmissao, hrEmissao, totalLiquido FROM movimentacao WHERE tpNota = 'CF' "
                                      "AND numFabricacao = ? AND numNF = ? AND stMov = 'E' ORDER BY idMovimentacao DESC "
                                      "LIMIT 1"),
                       {cupom->Serie, cupom->COO});
  if (!q.next()) {
    // The printer would cancel a coupon the books do not hold as issued:
    // nothing they could follow, so nothing is sent.
    Erro(QStringLiteral("O cupom fiscal %1 desta impressora não está entre as vendas emitidas: nada foi cancelado.")
             .arg(cupom->COO));
    // cupom is destroyed on this return, and its destructor gives the number back to the printer's
    // side.
    return nullptr;
  }
  // The first arg fills %1. The second call fills %2 to %4 in one pass, so the text of one value
  // is not searched for markers of the next.
  cupom->Descricao = QStringLiteral("Cupom fiscal %1 desta impressora, emitido em %2 às %3, no valor de R$ %4.")
                         .arg(cupom->COO)
                         .arg(q.value(0).toDate().toString(QStringLiteral("dd/MM/yyyy")),
                              q.value(1).toTime().toString(QStringLiteral("HH:mm:ss")),
                              MoedaDoBanco(q.value(2)).ToString(2, QLatin1Char('.')));
  return cupom;
}

// Cancels in a fixed order: permission and refusals first, then the document outside, last the
// database. The outside cancel cannot be rolled back, so a new check belongs before it.
bool TfrmVendaBalcao::CancelarDocumentoAnterior() {
  if (!Senha(QStringLiteral("Digite a senha para cancelar a venda"))) return false;
  std::unique_ptr<TCupomACancelar> cupom;
  // The printer is consulted only for the CF type. For the others cupom stays null, so code
  // outside the CF case must test it before use.
  if (fTipoEmissao == TTipoEmissaoDocumento::CF && !(cupom = CupomACancelar())) return false;
  const QString pergunta = QStringLiteral("Deseja cancelar venda anteriores?");
  if (Mensagem(cupom && !cupom->Descricao.isEmpty() ? cupom->Descricao + QLatin1Char('\r') + pergunta : pergunta,
               windowTitle(), MB::YESNO | MB::ICONQUESTION) == IDNO)
    return false;
  // Everything the cancel needs, before the document is cancelled outside.
  if (CaixaEstacao() <= 0)
    throw Exception(QStringLiteral("Selecione um caixa em: Manutenção >> Configurações livres >> Vendas >> Caixa padrão."));
  // No result is read here, so only an exception can stop the command at this point. At this stage
  // no document has been touched, and a held coupon number goes back through its destructor.
  TVenda::ConferirCancelamentoDeContas(fConector);
  // The refund goes out through this station's till: its shift must be open.
  if (const QString recusa = RecusaEstornoNoCaixa(fConector, CaixaEstacao(), false); !recusa.isEmpty()) {
    Erro(recusa);
    return false;
  }

  const bool impComprovante = TConfigIni::GetInstance()->ImpComprovante();
  switch (fTipoEmissao) {
    case TTipoEmissaoDocumento::dNaoFiscal:
    case TTipoEmissaoDocumento::NFe:
      // The sale on screen is empty here: there is nothing this station can
      // cancel without a document, so nothing is committed.
      Aviso(QStringLiteral("Não há venda para cancelar."));
      return false;
    case TTipoEmissaoDocumento::NFCe: {
      TfrmCancelamentoCFe picker(this);
      picker.SetConector(fConector);
      picker.SetTipoEmissao(fTipoEmissao);
      if (picker.exec() != QDialog::Accepted) return false;
      if (!ConferirDocumentoACancelar(picker.Chave(), 0)) return false;
      QString motivo;
      // Asks again until the reason has at least 15 characters, not counting spaces at the ends.
      // Giving up in the dialog is the only other way out, and nothing has been cancelled by then.
      do {
        if (!PedirMotivo(motivo)) return false;
      } while (motivo.trimmed().size() < 15);
      std::shared_ptr<IEmissorNFe> emissor;
      try {
        emissor = GetEmissorNFe(fConector);
      } catch (const std::exception& e) {
        Erro(MensagemDe(e));
        return false;
      }
      // CancelarNFe receives only the reason, so the document it acts on must be loaded first.
      const TReturnBoolean carregado = emissor->CarregarPelaChave(picker.Chave());
      if (carregado.HasError) {
        Erro(carregado.Mensage);
        return false;
      }
      // The turning point for an NFC-e: before this call a return changes nothing, after it the
      // document is cancelled and only the database can still fail. That failure is reported by
      // RegistrarCancelamento.
      const TReturnInteger cancelado = emissor->CancelarNFe(motivo.trimmed());
      if (cancelado.HasError) {
        Erro(QString::number(cancelado.Value) + QStringLiteral(" - ") + cancelado.Mensage);
        return false;
      }
      emissor->GravarEvento(TTipoEventoNFe::teCancelamento, QString());
      if (!RegistrarCancelamento(picker.Chave(), 0)) return false;
      // With ImpComprovante on, the receipt is printed without asking, because || stops at the
      // first true operand.
      if (impComprovante || Mensagem(QStringLiteral("NFCe cancelada com sucesso, deseja imprimir o cancelamento?"),
                                     windowTitle(), MB::YESNO | MB::ICONQUESTION) == IDYES)
        emissor->ImprimirCancelado();
      break;
    }
    case TTipoEmissaoDocumento::CFe: {
      TfrmCancelamentoCFe picker(this);
      picker.SetConector(fConector);
      picker.SetTipoEmissao(fTipoEmissao);
      if (picker.exec() != QDialog::Accepted) return false;
      // The return and points checks come before the file is even looked for, and well before the
      // SAT is asked to cancel.
      if (!ConferirDocumentoACancelar(picker.Chave(), 0)) return false;
      const QString arquivo = ArquivoCFe(picker.Data(), picker.Chave());
      if (arquivo.isEmpty() || !QFileInfo::exists(arquivo)) {
        Erro(QStringLiteral("Arquivo XML não encontrado"));
        return false;
      }
      if (SATGlobal && SATGlobal->Cancelar(arquivo)) {
        if (!RegistrarCancelamento(picker.Chave(), 0)) return false;
        if (impComprovante || Mensagem(QStringLiteral("CFe cancelado com sucesso, deseja imprimir o cancelamento?"),
                                       windowTitle(), MB::YESNO | MB::ICONQUESTION) == IDYES)
          SATGlobal->ImprimirCFeCancelado(arquivo);
      }
      break;
    }
    case TTipoEmissaoDocumento::CF: {
      const int coo = cupom->COO;
      // With no number there is nothing to look up in the database, so the checks apply only to a
      // known coupon.
      if (coo > 0 && !ConferirDocumentoACancelar(QString(), coo, cupom->Serie)) return false;
      IECFVenda& ecf = ECFVenda();
      // Set before the call, not after it: if the call throws, the printer may already have
      // cancelled the coupon, and its number must not be offered again. Only a clear refusal sets
      // it back.
      cupom->Enviado = true;
      if (!ecf.CancelaCupomFiscal()) {
        // The printer refused: its coupon stands and is offered again.
        cupom->Enviado = false;
        Aviso(QStringLiteral("Não foi possível cancelar o Cupom Fiscal ") + QString::number(coo) + QLatin1Char('.'));
        return false;
      }
      // Without a number no stored movement can be matched, so the command ends here and
      // RegistrarCancelamento is not called.
      if (coo <= 0) return false;
      if (!RegistrarCancelamento(QString(), coo, cupom->Serie)) return false;
      break;
    }
  }
  Commit();
  NovaVenda();
  return true;
}

// ---------------------------------------------------------------------------
// Leaving

bool TfrmVendaBalcao::BtnFecharClick() {
  // With no items there is nothing to lose, so the cashier is not asked.
  if (!fVenda || fVenda->GetDados()->Itens.Count() == 0) return true;
  if (Mensagem(QStringLiteral("Deseja Cancelar a Operação"), windowTitle(), MB::YESNO | MB::ICONQUESTION) == IDNO)
    return false;
  // With IdQmc set, the screen closes and the sale is not cancelled from here.
  if (IdQmc != 0) return true;
  // The question above replaces the one in CancelarVendaAtual. If the cancel fails, the false
  // result keeps the screen open with the sale on it.
  return CancelarVendaAtual(false);
}
