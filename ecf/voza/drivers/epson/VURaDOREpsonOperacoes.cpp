// The documents of Epson printers: coupons, non-fiscal receipts, reports,
// linked receipts, readings and the Z reduction.

#include "ecf/voza/drivers/epson/VURaDOREpson.h"

#include "ecf/voza/VURaDOR.h"
#include "voza/base/VOZaUtilNumeros.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QThread>

#include <algorithm>
#include <cmath>

namespace {

// Letters and digits only.
QString LetrasEDigitosEpson(const QString& Texto) {
  // Works by QChar, so accented letters pass the filter while punctuation and spaces go; "kg."
  // becomes "kg".
  QString r;
  for (QChar c : Texto)
    if (c.isLetterOrNumber()) r += c;
  return r;
}

// An error is recognised by finding the four-character code in its message text, so the recoveries
// below depend on the driver's messages carrying that code.
bool ContemCodigoEpson(const std::exception& e, const char* Codigo) {
  return MensagemDe(e).contains(QLatin1String(Codigo));
}

// Rounds to cents in two steps: the cents are first rounded to six decimals, which clears binary
// noise, then nearbyint takes the whole cent, halves going to the even one in the default rounding
// mode. 1.015 gives 101.5 cents and then 1.02, while 1.005 gives 100.5 cents and then 1.00.
double ArredondaEpson(double Valor) { return std::nearbyint(std::round(Valor * 100 * 1e6) / 1e6) / 100; }

}  // namespace

// Reads whatever response is current, so it has to run after the caller's own Enviar and before
// the next command replaces that response.
void TVURaDOREpson::GuardaResposta(const char* Nome, int Campo) {
  fsRespostasComando.AddField(QLatin1String(Nome), QString::fromLatin1(fsEpsonResposta.Param(Campo)));
}

// The address is cut into two fields of 40 characters: one of 60 travels as 40 and 20, and what
// lies beyond 80 is dropped. AbreCupom and AbreNaoFiscal pass extension 0001 ahead of the opening;
// FechaCupom passes 0002 for a consumer not sent by then.
void TVURaDOREpson::EnviaConsumidor(const char* Extensao) {
  TVURaDORConsumidor& c = Consumidor();
  Comando("0A20", Extensao);
  fsEpsonComando.AddParamString(Texto(c.Documento().left(20)));
  fsEpsonComando.AddParamString(Texto(c.Nome().left(30)));
  fsEpsonComando.AddParamString(Texto(c.Endereco().mid(0, 40)));
  fsEpsonComando.AddParamString(Texto(c.Endereco().mid(40, 40)));
  Enviar();
}

// Goes out just before a closing command. A refusal is swallowed, because the document must still
// close without this text.
void TVURaDOREpson::EnviaIdentificacaoPAF() {
  if ((fsPAF1 + fsPAF2).isEmpty()) return;
  try {
    Comando("0A23");
    fsEpsonComando.AddParamString(Texto(fsPAF1));
    fsEpsonComando.AddParamString(Texto(fsPAF2));
    Enviar();
  } catch (const std::exception&) {
  }
}

// The observation wrapped to the columns, in exactly eight parameters of 0A22.
void TVURaDOREpson::EnviaObservacao(const QByteArray& Observacao) {
  if (Observacao.trimmed().isEmpty()) return;
  QList<QByteArray> linhas = FormatarLinhas(Observacao, Colunas()).split('\n');
  // A text that ends in a line break leaves an empty last element after the split, which would
  // otherwise use up one of the eight parameters.
  if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
  Comando("0A22");
  // value(i) yields an empty array past the end, so three lines are followed by five empty
  // parameters; a ninth line and later ones are dropped.
  for (int i = 0; i < 8; ++i) fsEpsonComando.AddParamString(linhas.value(i));
  Enviar();
}

void TVURaDOREpson::AbreCupom() {
  // The consumer's data have to precede 0A01. An error here goes up and the coupon is not opened.
  if (Consumidor().Atribuido()) EnviaConsumidor("0001");
  Comando("0A01");
  fsEpsonComando.AddParamString({});
  fsEpsonComando.AddParamString({});
  Enviar();
  // FechaCupom tests this flag and sends the consumer's data only while it is false.
  Consumidor().SetEnviado(true);
  LimpaCache();
  fsEmPagamento = false;
  fsTotalPago = 0;
}

void TVURaDOREpson::VendeItem(const QString& Codigo, const QString& Descricao, const QString& AliquotaECF, double Qtd,
                              double ValorUnitario, double ValorDescontoAcrescimo, const QString& Unidade,
                              const QString& TipoDescontoAcrescimo, const QString& DescontoAcrescimo, int) {
  // The code is cut to 14 characters before the filter, so separators count towards the limit:
  // "ABC-123.456/789012" is cut to "ABC-123.456/78" and sent as "ABC12345678". The unit is
  // filtered first and cut to three afterwards.
  const QByteArray codigo = Texto(LetrasEDigitosEpson(Codigo.left(14)));
  const QByteArray unidade = Texto(LetrasEDigitosEpson(Unidade).left(3).trimmed());
  const QByteArray descricao = Texto(Descricao.left(233));
  // The FBIII family sells with 0A12, which takes four more parameters at the end: the decimals of
  // quantity and price, the rounding choice and a fixed false.
  if (fsIsFBIII) {
    Comando("0A12");
  } else {
    // 0A02 has no parameter for rounding, so the choice is switched off and stays off after the
    // sale.
    ArredondaItemMFD = false;
    Comando("0A02");
  }
  fsEpsonComando.AddParamString(codigo);
  fsEpsonComando.AddParamString(descricao);
  // The number travels without a separator, scaled by its decimals: with three of them a quantity
  // of 1.5 is sent as 1500.
  fsEpsonComando.AddParamDouble(Qtd, DecimaisQtd());
  fsEpsonComando.AddParamString(unidade);
  fsEpsonComando.AddParamDouble(ValorUnitario, DecimaisPreco());
  fsEpsonComando.AddParamString(AliquotaECF.toLatin1());
  if (fsIsFBIII) {
    fsEpsonComando.AddParamInteger(DecimaisQtd());
    fsEpsonComando.AddParamInteger(DecimaisPreco());
    fsEpsonComando.AddParamBool(ArredondaItemMFD);
    fsEpsonComando.AddParamBool(false);
  }
  Enviar();
  LimpaCache();
  // A sale takes the coupon back out of the payment phase and restarts the count of what was paid.
  fsEmPagamento = false;
  fsTotalPago = 0;
  // Must be read before the discount below, whose command brings a response of its own. The test
  // covers an answer without parameters.
  if (!fsEpsonResposta.Params().isEmpty()) GuardaResposta("NumUltItem", 1);
  // The discount or surcharge is a second command: if it is refused, the error goes up but the
  // item has already been sold.
  if (ValorDescontoAcrescimo > 0)
    DescontoAcrescimoItemAnterior(ValorDescontoAcrescimo, DescontoAcrescimo, TipoDescontoAcrescimo, 0);
}

// Only "D" counts as a discount and only "%" as a percentage; other texts mean surcharge and fixed
// value. On FBIII "%" with "A" and 0.5 becomes 0A07, extension 0001, item 0, value 50. The 0A04 of
// the other models carries no item number, so NumItem has no effect there.
void TVURaDOREpson::DescontoAcrescimoItemAnterior(double ValorDescontoAcrescimo, const QString& DescontoAcrescimo,
                                                  const QString& TipoDescontoAcrescimo, int NumItem) {
  const bool desconto = DescontoAcrescimo.trimmed().toUpper() == QLatin1String("D");
  const bool percentual = TipoDescontoAcrescimo.trimmed() == QLatin1String("%");
  if (fsIsFBIII) {
    Comando("0A07", percentual ? (desconto ? "0000" : "0001") : (desconto ? "0010" : "0011"));
    fsEpsonComando.AddParamInteger(NumItem);
  } else {
    Comando("0A04", percentual ? (desconto ? "0000" : "0001") : (desconto ? "0004" : "0005"));
  }
  fsEpsonComando.AddParamDouble(ValorDescontoAcrescimo, 2);
  Enviar();
  LimpaCache(false);
  GuardaResposta("SubTotal", 1);
  fsEmPagamento = false;
}

void TVURaDOREpson::CancelaItemVendido(int NumItem) {
  Comando("0A18", "0004");
  fsEpsonComando.AddParamInteger(NumItem);
  Enviar();
  LimpaCache();
  GuardaResposta("SubTotal", 1);
  GuardaResposta("ValorCancelado", 2);
}

// Any letter other than D, in either case, selects the cancelling of a surcharge.
void TVURaDOREpson::CancelaDescontoAcrescimoItem(int NumItem, QChar TipoAcrescimoDesconto) {
  Comando("0A18", TipoAcrescimoDesconto.toUpper() == QLatin1Char('D') ? "0000" : "0001");
  fsEpsonComando.AddParamInteger(NumItem);
  Enviar();
  LimpaCache();
  GuardaResposta("SubTotal", 1);
  GuardaResposta("ValorCancelado", 2);
}

// The sign picks the extension and the magnitude is sent: -5 becomes 0A04 with 0006 and 500. Zero
// sends nothing and just enters the payment phase.
void TVURaDOREpson::SubtotalizaCupom(double DescontoAcrescimo, const QByteArray&) {
  fsTotalPago = 0;
  if (DescontoAcrescimo != 0) {
    Comando("0A04", DescontoAcrescimo >= 0 ? "0007" : "0006");
    fsEpsonComando.AddParamDouble(std::abs(DescontoAcrescimo), 2);
    Enviar();
    LimpaCache();
    GuardaResposta("SubTotal", 1);
  }
  // Set after the command, so a refused discount does not start the payment phase.
  fsEmPagamento = true;
}

void TVURaDOREpson::EfetuaPagamento(const QString& CodFormaPagto, double Valor, const QByteArray& Observacao, bool,
                                    int) {
  Pagamento("0A05", CodFormaPagto, Valor, Observacao);
}

// Serves coupons (0A05) and non-fiscal receipts (0E1A). The observation fills two fields of 40
// bytes, and the rest is dropped.
void TVURaDOREpson::Pagamento(const char* Codigo, const QString& CodFormaPagto, double Valor,
                              const QByteArray& Observacao) {
  Comando(Codigo);
  fsEpsonComando.AddParamString(CodFormaPagto.toLatin1());
  fsEpsonComando.AddParamDouble(Valor, 2);
  fsEpsonComando.AddParamString(Observacao.mid(0, 40));
  fsEpsonComando.AddParamString(Observacao.mid(40, 40));
  Enviar();
  // Added after Enviar returns, so a refused payment does not count. Rounding each part to cents
  // keeps binary residue from building up in the sum.
  fsTotalPago += ArredondaEpson(Valor);
  LimpaCache();
  GuardaResposta("TotalAPagar", 1);
  GuardaResposta("TotalTroco", 2);
}

// The consumer, the observation and the PAF texts must all go before 0A06, which ends the coupon.
// Errors from the consumer and PAF commands are ignored; one from the observation goes up and
// leaves the coupon unclosed.
void TVURaDOREpson::FechaCupom(const QByteArray& Observacao, int) {
  if (!Consumidor().Enviado()) {
    try {
      EnviaConsumidor("0002");
    } catch (const std::exception&) {
    }
    // Set even after a refusal, so a second attempt at closing does not send the consumer again.
    Consumidor().SetEnviado(true);
  }
  EnviaObservacao(Observacao);
  EnviaIdentificacaoPAF();
  Comando("0A06", "0001");
  Enviar();
  LimpaCache();
  fsEmPagamento = false;
  fsTotalPago = 0;
  GuardaResposta("NumCCF", 1);
  GuardaResposta("TotalPago", 2);
  GuardaResposta("TotalTroco", 3);
}

// The payment state is cleared before the command, so it is gone even when the printer refuses.
// Two refusals are handled: linked receipts in the way are reversed and the cancellation repeated,
// and an open report is closed instead.
void TVURaDOREpson::CancelaCupom(int) {
  LimpaCache();
  fsEmPagamento = false;
  fsTotalPago = 0;
  try {
    Comando("0A18", "0008");
    fsEpsonComando.AddParamInteger(1);
    Enviar();
  } catch (const std::exception& e) {
    if (ContemCodigoEpson(e, "0A15")) {
      // With a component present the reversal goes through it, otherwise straight to the driver;
      // true asks for all linked receipts, since one left over would block the coupon again.
      Owner() ? Owner()->EstornaCCD(true) : EstornaCCD(true);
      CancelaCupom(0);
      return;
    }
    if (Estado() == estRelatorio) {
      // The first message is kept so that, if closing the report fails too, the caller learns why
      // the cancellation was refused.
      const QString primeiro = MensagemDe(e);
      try {
        FechaRelatorio();
      } catch (const std::exception&) {
        throw EVURaDORErro(primeiro);
      }
      return;
    }
    throw;
  }
  fsTotalPago = 0;
  GuardaResposta("SubTotal", 1);
  GuardaResposta("ValorCancelado", 2);
}

void TVURaDOREpson::AbreNaoFiscal(const QString& CPF_CNPJ, const QString& Nome, const QString& Endereco) {
  // A blank CPF_CNPJ leaves the current consumer as it is, so one assigned earlier is still sent.
  if (!CPF_CNPJ.trimmed().isEmpty()) Consumidor().AtribuiConsumidor(CPF_CNPJ, Nome, Endereco);
  if (Consumidor().Atribuido()) EnviaConsumidor("0001");
  Comando("0E01");
  fsEpsonComando.AddParamString({});
  Enviar();
  LimpaCache();
}

void TVURaDOREpson::RegistraItemNaoFiscal(const QString& CodCNF, double Valor, const QByteArray&) {
  Comando("0E15");
  fsEpsonComando.AddParamString(CodCNF.toLatin1());
  fsEpsonComando.AddParamDouble(Valor, 2);
  Enviar();
  fsTotalPago = 0;
  LimpaCache();
}

void TVURaDOREpson::CancelaItemNaoFiscal(int AItem) {
  Comando("0E18", "0004");
  fsEpsonComando.AddParamInteger(AItem);
  Enviar();
}

// Same sign rule as SubtotalizaCupom, with 0E16. It leaves fsEmPagamento alone.
void TVURaDOREpson::SubtotalizaNaoFiscal(double DescontoAcrescimo, const QByteArray&) {
  fsTotalPago = 0;
  if (DescontoAcrescimo != 0) {
    Comando("0E16", DescontoAcrescimo >= 0 ? "0007" : "0006");
    fsEpsonComando.AddParamDouble(std::abs(DescontoAcrescimo), 2);
    Enviar();
    LimpaCache();
    GuardaResposta("SubTotal", 1);
  }
}

void TVURaDOREpson::EfetuaPagamentoNaoFiscal(const QString& CodFormaPagto, double Valor, const QByteArray& Observacao,
                                             bool) {
  Pagamento("0E1A", CodFormaPagto, Valor, Observacao);
}

void TVURaDOREpson::FechaNaoFiscal(const QByteArray& Observacao, int) {
  EnviaObservacao(Observacao);
  EnviaIdentificacaoPAF();
  Comando("0E06", "0001");
  Enviar();
  LimpaCache();
}

void TVURaDOREpson::CancelaNaoFiscal() {
  Comando("0E18", "0008");
  fsEpsonComando.AddParamInteger(1);
  Enviar();
  LimpaCache();
  GuardaResposta("SubTotal", 1);
  GuardaResposta("ValorCancelado", 2);
}

void TVURaDOREpson::NaoFiscalCompleto(const QString& CodCNF, double Valor, const QString& CodFormaPagto,
                                      const QByteArray& Obs, int) {
  // Through the component, so that its checks and events see every step.
  TVURaDORComponente* c = Owner();
  // Opened outside the try: if the opening fails, there is no receipt of this call to cancel.
  c ? c->AbreNaoFiscal(QString(), QString(), QString()) : AbreNaoFiscal(QString(), QString(), QString());
  try {
    c ? c->RegistraItemNaoFiscal(CodCNF, Valor, QByteArray()) : RegistraItemNaoFiscal(CodCNF, Valor, QByteArray());
    // An error in the subtotal or payment is passed over and the closing is tried anyway; if the
    // receipt can't close, that error is the one that surfaces.
    try {
      c ? c->SubtotalizaNaoFiscal(0, QByteArray()) : SubtotalizaNaoFiscal(0, QByteArray());
      c ? c->EfetuaPagamentoNaoFiscal(CodFormaPagto, Valor, QByteArray(), false)
        : EfetuaPagamentoNaoFiscal(CodFormaPagto, Valor, QByteArray(), false);
    } catch (const std::exception&) {
    }
    try {
      c ? c->FechaNaoFiscal(Obs, 0) : FechaNaoFiscal(Obs, 0);
    } catch (const std::exception& e) {
      // On 0A27 the closing is repeated with an empty observation, which skips 0A22. Other errors
      // go to the outer handler.
      if (!ContemCodigoEpson(e, "0A27")) throw;
      c ? c->FechaNaoFiscal(QByteArray(), 0) : FechaNaoFiscal(QByteArray(), 0);
    }
  } catch (...) {
    // Once open, the receipt must not be left hanging after a failure. An error of the
    // cancellation itself is swallowed, so the throw below passes on the original one.
    try {
      c ? c->CancelaNaoFiscal() : CancelaNaoFiscal();
    } catch (const std::exception&) {
    }
    throw;
  }
}

void TVURaDOREpson::Suprimento(double Valor, const QByteArray& Obs, const QString& DescricaoCNF,
                               const QString& DescricaoFPG, int IndiceBMP) {
  // These printers use another name for this receipt; AchaCNFDescricao makes the same replacement,
  // so both ways in lead to the same entry.
  QString cnf = DescricaoCNF;
  if (cnf.trimmed().toUpper() == QLatin1String("SUPRIMENTO")) cnf = QStringLiteral("FUNDO DE TROCO");
  TVURaDORClass::Suprimento(Valor, Obs, cnf, DescricaoFPG, IndiceBMP);
}

int TVURaDOREpson::EstornaCCD(bool Todos) {
  if (TipoUltimoDocumento() != docCCD) return 0;
  Comando("0907");
  Enviar();
  // Throws on an empty or non-numeric counter instead of assuming zero, because a wrong bound
  // would reverse the wrong receipts.
  auto inteiro = [](const QByteArray& t) {
    bool ok = false;
    const int v = t.trimmed().toInt(&ok);
    if (!ok)
      throw EVOZaConversaoException(QStringLiteral("'%1' não é um valor inteiro válido").arg(QString::fromLatin1(t)));
    return v;
  };
  const int A = inteiro(fsEpsonResposta.Param(1));
  const int B = inteiro(fsEpsonResposta.Param(13));
  int N = 0;
  while (A - N > B) {
    Comando("0E30", "0001");
    fsEpsonComando.AddParamString({});
    fsEpsonComando.AddParamString({});
    fsEpsonComando.AddParamString({});
    fsEpsonComando.AddParamInteger(A - N);
    Enviar();
    // Each reversal opens a document of its own, which has to be closed before the next 0E30.
    FechaRelatorio();
    ++N;
    if (!Todos) break;
  }
  return N;
}

void TVURaDOREpson::AbreGaveta() {
  Comando("0707");
  Enviar();
  // Both extensions are sent one after the other; an error in the first keeps the second from
  // going out.
  Comando("0707", "0001");
  Enviar();
}

void TVURaDOREpson::LeituraX() {
  // A printer waiting for its opening reading takes 0805 in place of the ordinary 0802.
  Comando(Estado() == estRequerX ? "0805" : "0802");
  fsEpsonComando.TimeOut = TempoInicioMsg + 2;
  Enviar();
  LimpaCache();
}

// The caller prepares the first command; this sends it and asks for further blocks with
// ExtensaoSeguinte while the flag is "S". With five parameters, an X reading has its flag at index
// 1 and text at 2 to 4, while a fiscal memory reading has text at 0 to 3 and its flag at 4.
void TVURaDOREpson::LeituraSerialEmBlocos(bool LeituraXSerial, const char* ExtensaoSeguinte, QStringList& Linhas) {
  // Copied before anything is sent, because every later block has to repeat the parameters of the
  // first command.
  const QList<QByteArray> parametros = fsEpsonComando.Params();
  Enviar();
  QThread::msleep(200);
  // Cleared after the first Enviar, so an error there leaves the caller's list untouched.
  Linhas.clear();
  while (fsEpsonResposta.Params().size() > 1) {
    const QList<QByteArray>& p = fsEpsonResposta.Params();
    const int ultimoTexto = LeituraXSerial ? int(p.size()) : int(p.size()) - 1;
    for (int i = LeituraXSerial ? 2 : 0; i < ultimoTexto; ++i) Linhas << DecodificarPaginaDeCodigoECF(p.at(i));
    const QByteArray flag = LeituraXSerial ? p.at(1) : p.last();
    if (flag != "S") break;
    try {
      Comando(LeituraXSerial ? "0802" : "0910", ExtensaoSeguinte);
      // AddParamString takes plain text, so the stored form is unescaped before being added again.
      for (const QByteArray& x : parametros) fsEpsonComando.AddParamString(RemoverEscapeEpson(x));
      Enviar();
    } catch (const std::exception&) {
      // An error in a later block ends the reading quietly and keeps the lines collected so far.
      break;
    }
  }
}

void TVURaDOREpson::LeituraXSerial(QStringList& Linhas) {
  Comando("0802", "0001");
  LeituraSerialEmBlocos(true, "0003", Linhas);
}

void TVURaDOREpson::ReducaoZ(const QDateTime& DataHora) { ReducaoZ(DataHora, false); }

void TVURaDOREpson::ReducaoZ(const QDateTime& DataHora, bool CupomCancelado) {
  QDateTime quando = DataHora;
  if (quando.isValid()) {
    // The parameter hides the method of the same name, hence this->.
    const QDateTime relogio = this->DataHora();
    // The time sent may differ from the printer's clock by at most 300 seconds: with the clock at
    // 10:20:30, a request for 10:30:30 becomes 10:25:30.
    quando = std::clamp(quando, relogio.addSecs(-300), relogio.addSecs(300));
  }
  try {
    Comando("0801", quando.isValid() ? "0001" : "0000");
    fsEpsonComando.TimeOut = TempoInicioMsg + 30;
    if (quando.isValid()) {
      fsEpsonComando.AddParamDateTime(quando, QLatin1Char('D'));
      fsEpsonComando.AddParamDateTime(quando, QLatin1Char('H'));
    } else {
      // Without a date both fields still go, empty, under extension 0000.
      fsEpsonComando.AddParamString({});
      fsEpsonComando.AddParamString({});
    }
    Enviar();
  } catch (const std::exception& e) {
    // Each way out is tried once: a printer that keeps refusing ends with its error.
    if (quando.isValid() && (ContemCodigoEpson(e, "0107") || ContemCodigoEpson(e, "0503"))) {
      // The date itself was refused, so the reduction is repeated without one; the invalid
      // QDateTime also keeps this branch from being taken again.
      ReducaoZ(QDateTime(), CupomCancelado);
    } else if (!CupomCancelado && ContemCodigoEpson(e, "0102")) {
      // The open coupon is cancelled and the reduction repeated with the flag set. The original
      // DataHora is passed on, so it is limited again against a fresh reading of the clock.
      CancelaCupom(0);
      ReducaoZ(DataHora, true);
    } else {
      throw;
    }
  }
  LimpaCache();
}

void TVURaDOREpson::AbreRelatorioGerencial(int Indice) {
  Comando("0E01", "0004");
  // The lowest index sent is 1, so 0 selects the first report.
  fsEpsonComando.AddParamInteger(std::max(Indice, 1));
  Enviar();
  LimpaCache();
}

void TVURaDOREpson::LinhaRelatorioGerencial(const QByteArray& Linha, int) {
  QList<QByteArray> linhas = FormatarLinhas(Linha, Colunas()).split('\n');
  if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
  for (const QByteArray& l : linhas) {
    // Each printed line is its own 0E02. On error 0E01 the report is closed before the error goes
    // up; in every case the lines still to come are not sent.
    try {
      Comando("0E02");
      fsEpsonComando.AddParamString(l);
      Enviar();
    } catch (const std::exception& e) {
      if (ContemCodigoEpson(e, "0E01")) FechaRelatorio();
      throw;
    }
  }
}

void TVURaDOREpson::AbreCupomVinculado(const QString&, const QString& CodFormaPagto, const QString&, double Valor) {
  // Checked before any document command, so an unknown payment method opens nothing.
  if (!AchaFPGIndice(CodFormaPagto))
    throw EVURaDORErro(
        TextoNativo(QStringLiteral("Forma de Pagamento: ") + CodFormaPagto + QStringLiteral(" não foi cadastrada.")));
  Comando("0E30");
  fsEpsonComando.AddParamString(CodFormaPagto.toLatin1());
  fsEpsonComando.AddParamDouble(Valor, 2);
  fsEpsonComando.AddParamInteger(1);
  fsEpsonComando.AddParamString({});
  Enviar();
  LimpaCache();
}

void TVURaDOREpson::FechaRelatorio() {
  // Callers may use this without knowing whether a report is open: in other states no closing
  // command is sent and just the cache is cleared.
  if (Estado() == estRelatorio) {
    EnviaIdentificacaoPAF();
    Comando("0E06", "0001");
    Enviar();
  }
  LimpaCache();
}

void TVURaDOREpson::PulaLinhas(int NumLinhas) {
  Comando("0701");
  // Zero stands for the configured gap between coupons.
  fsEpsonComando.AddParamInteger(NumLinhas == 0 ? LinhasEntreCupons : NumLinhas);
  Enviar();
}

void TVURaDOREpson::CortaPapel(bool) {
  Comando("0702");
  Enviar();
  QThread::msleep(100);
}

void TVURaDOREpson::MudaHorarioVerao(bool) {
  Comando("0510");
  Enviar();
}

void TVURaDOREpson::CorrigeEstadoErro(bool Reducao) {
  TVURaDORClass::CorrigeEstadoErro(Reducao);
  // 0210 is sent if the base class has not freed the printer. Its failure is ignored, so callers
  // must look at the state afterwards.
  if (Estado() != estLivre) {
    try {
      Comando("0210");
      Enviar();
      QThread::msleep(500);
    } catch (const std::exception&) {
    }
  }
  LimpaCache();
}

// Reduction numbers fill the first two fields and dates the last two, with the unused pair sent
// empty. It only builds the command; the caller sends it.
void TVURaDOREpson::ComandoMemoriaFiscal(const char* Extensao, const QString& P1, const QString& P2, const QString& P3,
                                         const QString& P4) {
  Comando("0910", Extensao);
  for (const QString& p : {P1, P2, P3, P4}) fsEpsonComando.AddParamString(p.toLatin1());
}

void TVURaDOREpson::LeituraMemoriaFiscal(int ReducaoInicial, int ReducaoFinal, bool Simplificada) {
  ComandoMemoriaFiscal(Simplificada ? "0002" : "0000", QString::number(ReducaoInicial), QString::number(ReducaoFinal),
                       QString(), QString());
  Enviar();
  LimpaCache();
}

void TVURaDOREpson::LeituraMemoriaFiscal(const QDateTime& DataInicial, const QDateTime& DataFinal, bool Simplificada) {
  ComandoMemoriaFiscal(Simplificada ? "0003" : "0001", QString(), QString(),
                       DataInicial.date().toString(QStringLiteral("ddMMyyyy")),
                       DataFinal.date().toString(QStringLiteral("ddMMyyyy")));
  Enviar();
  LimpaCache();
}

void TVURaDOREpson::LeituraMemoriaFiscalSerial(int ReducaoInicial, int ReducaoFinal, QStringList& Linhas,
                                               bool Simplificada) {
  ComandoMemoriaFiscal(Simplificada ? "000A" : "0008", QString::number(ReducaoInicial), QString::number(ReducaoFinal),
                       QString(), QString());
  // The first block uses 0008 or 000A and the following ones 000C or 000E, so the continuation
  // must match the simplified choice.
  LeituraSerialEmBlocos(false, Simplificada ? "000E" : "000C", Linhas);
}

void TVURaDOREpson::LeituraMemoriaFiscalSerial(const QDateTime& DataInicial, const QDateTime& DataFinal,
                                               QStringList& Linhas, bool Simplificada) {
  ComandoMemoriaFiscal(Simplificada ? "000B" : "0009", QString(), QString(),
                       DataInicial.date().toString(QStringLiteral("ddMMyyyy")),
                       DataFinal.date().toString(QStringLiteral("ddMMyyyy")));
  // Pairs 0009 with 000D and, when simplified, 000B with 000F.
  LeituraSerialEmBlocos(false, Simplificada ? "000F" : "000D", Linhas);
}

// The name is changed only if it differs from the printer's, ignoring case and outer spaces:
// "maria " matches "MARIA" and sends nothing more. If the current name can't be read it counts as
// empty, so any non-blank name is sent.
void TVURaDOREpson::IdentificaOperador(const QString& Nome) {
  QString atual;
  try {
    Comando("0551");
    Enviar();
    atual = QString::fromLatin1(fsEpsonResposta.Param(1)).trimmed().toUpper();
  } catch (const std::exception&) {
    atual.clear();
  }
  if (Nome.trimmed().toUpper() == atual) return;
  try {
    Comando("0550", "0001");
    fsEpsonComando.AddParamString(Texto(Nome.left(20)));
    Enviar();
  } catch (const std::exception&) {
    // A refused change is not reported; the previous operator stays.
    return;
  }
  // The printer takes a moment to change operator; it answers the counters again once done.
  for (int i = 0; i < MaxEsperaOperador; ++i) {
    try {
      // Clearing the cache makes NumCupom ask the printer again; a remembered number would end the
      // wait too early.
      LimpaCache(false);
      if (!NumCupom().isEmpty()) return;
    } catch (const std::exception&) {
    }
    QThread::msleep(100);
  }
  throw EVURaDORErro(TextoNativo(QStringLiteral("A impressora ") + ModeloStr() +
                                 QStringLiteral(" não confirmou a troca do operador. Verifique a impressora e tente "
                                                "novamente.")));
}

// Only stores the texts, cut to 42 characters; EnviaIdentificacaoPAF sends them at each closing,
// the MD5 first.
void TVURaDOREpson::IdentificaPAF(const QString& NomeVersao, const QString& MD5) {
  fsPAF1 = MD5.left(42);
  fsPAF2 = NomeVersao.left(42);
}
