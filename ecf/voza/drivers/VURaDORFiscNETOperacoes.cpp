// The documents of the FiscNET driver: coupon, non-fiscal receipt, vouchers,
// reports, readings, the printer's services, and the programming of its tables.

#include "ecf/voza/drivers/VURaDORFiscNET.h"
#include "ecf/voza/drivers/VURaDORFiscNETInterno.h"

#include "ecf/voza/VURaDOR.h"
#include "voza/base/VOZaUtilNumeros.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QThread>

#include <cmath>

namespace {

using fiscnetint::MensagemContem;

// Text of the component (already in the printer's code page) as bytes.
QByteArray BytesFiscNET(const QString& Texto) { return TextoParaAnsi(Texto); }


// Blocks the calling thread for the whole time, and no command can go out meanwhile. LerImpressao,
// CortaPapel, CorrigeEstadoErro and LeituraCMC7 use it to space out their traffic.
void PausaFiscNET(int ms) { QThread::msleep(ulong(ms)); }

// A whole number given by the caller; a conversion error otherwise.
int InteiroOuErro(const QString& Texto) {
  bool ok = false;
  const int v = Texto.trimmed().toInt(&ok);
  if (!ok) throw EVURaDORErro(TextoNativo(QStringLiteral("'%1' não é um número inteiro válido").arg(Texto)));
  return v;
}

// The lenient counterpart of InteiroOuErro: " 57 " gives 57, while an empty or non-numeric text
// gives 0 instead of an exception. The COO loops count 0 as no document number, since they go on
// only while coo >= 1.
int InteiroOuZero(const QString& Texto) { return TextoParaInteiroDef(Texto.trimmed(), 0); }

// A position of a table: a whole number of 0 or more, or nothing.
std::optional<int> PosicaoFiscNET(const QString& Posicao) {
  bool ok = false;
  // An empty text, "abc" and "-1" all end up as nothing, and the caller then leaves the position
  // out of the command. "0" is a real position and is sent.
  const int v = Posicao.trimmed().toInt(&ok);
  if (!ok || v < 0) return std::nullopt;
  return v;
}

// Compares calendar dates only, so 23:59 to 00:01 of the next day counts as 1. The result is used
// to stretch time-outs with the length of the period read.
int DiasEntre(const QDateTime& De, const QDateTime& Ate) { return int(De.date().daysTo(Ate.date())); }

}  // namespace

void TVURaDORFiscNET::AddOperador(TVURaDORFiscNETComando& c) {
  c.AddParamString(QStringLiteral("Operador"), BytesFiscNET(Operador));
}

void TVURaDORFiscNET::AddConsumidor(TVURaDORFiscNETComando& c, const QString& Documento, const QString& Nome,
                                    const QString& Endereco) {
  // The document is passed on even when it is empty, while name and address go only when filled.
  // The cuts count characters, so they are made on the text before it becomes bytes.
  c.AddParamString(QStringLiteral("IdConsumidor"), BytesFiscNET(Documento.left(29)));
  if (!Nome.isEmpty()) c.AddParamString(QStringLiteral("NomeConsumidor"), BytesFiscNET(Nome.left(30)));
  if (!Endereco.isEmpty()) c.AddParamString(QStringLiteral("EnderecoConsumidor"), BytesFiscNET(Endereco.left(80)));
}

// ---- Coupon ----

void TVURaDORFiscNET::AbreCupom() {
  // Comando starts a command and returns a reference to it, and Enviar, which takes no argument,
  // sends it. The parameters and the time-out must therefore be set between the two calls.
  TVURaDORFiscNETComando& c = Comando(QStringLiteral("AbreCupomFiscal"));
  AddConsumidor(c, Consumidor().Documento(), Consumidor().Nome(), Consumidor().Endereco());
  c.SetTimeOut(10);
  Enviar();
  // Set only once Enviar has returned. FechaCupom looks at this flag and identifies the consumer
  // itself when it is still false.
  Consumidor().SetEnviado(true);
  fsEmPagamento = false;
}

void TVURaDORFiscNET::VendeItem(const QString& Codigo, const QString& Descricao, const QString& AliquotaECF,
                                double Qtd, double ValorUnitario, double ValorDescontoAcrescimo,
                                const QString& Unidade, const QString& TipoDescontoAcrescimo,
                                const QString& DescontoAcrescimo, int CodDepartamento) {
  // The unit is made exactly two characters wide: a single one is padded on the right, and "UNID"
  // is cut to "UN".
  const QString unidade = CompletarDireita(Unidade, 2).left(2);
  bool ok = false;
  // Expects the numeric code that AchaICMSAliquota leaves in its argument, such as "-2", not
  // letters such as "FF". Anything else throws here, before a command is started.
  const int aliquota = AliquotaECF.trimmed().toInt(&ok);
  if (!ok) throw EVURaDORCMDInvalido(TextoNativo(QStringLiteral("Aliquota Inválida: ") + AliquotaECF));
  const bool semDepartamento = CodDepartamento == -1;
  int departamento = CodDepartamento;
  // -1 stands for no department. Department 1 is forced only when the caller gave none,
  // ArredondaItemMFD is on and Arredonda() is false; otherwise the caller's value stays.
  if (semDepartamento && ArredondaItemMFD && !Arredonda()) departamento = 1;

  // An empty fsComandoVendeItem means that no other name has been needed so far, so "VendeItem" is
  // tried. Once the printer has refused that name, the one stored below is used for the sales that
  // follow.
  TVURaDORFiscNETComando& c =
      Comando(fsComandoVendeItem.isEmpty() ? QStringLiteral("VendeItem") : fsComandoVendeItem);
  if (departamento != -1) c.AddParamInteger(QStringLiteral("CodDepartamento"), departamento);
  c.AddParamInteger(QStringLiteral("CodAliquota"), aliquota);
  c.AddParamString(QStringLiteral("CodProduto"), BytesFiscNET(Codigo.left(48)));
  c.AddParamString(QStringLiteral("NomeProduto"), BytesFiscNET(Descricao.left(200)));
  c.AddParamDouble(QStringLiteral("PrecoUnitario"), ValorUnitario);
  c.AddParamDouble(QStringLiteral("Quantidade"), Qtd);
  c.AddParamString(QStringLiteral("Unidade"), BytesFiscNET(unidade));
  try {
    Enviar();
  } catch (const EVURaDORErro& e) {
    auto denovo = [&] {
      VendeItem(Codigo, Descricao, AliquotaECF, Qtd, ValorUnitario, ValorDescontoAcrescimo, Unidade,
                TipoDescontoAcrescimo, DescontoAcrescimo, -1);
    };
    // Only a department we forced is taken back; the item then goes without one.
    if (MensagemContem(e, "8031") && semDepartamento && departamento != -1) {
      // Has to be cleared before the retry: the nested call then forces no department, so this
      // branch can't be taken again and the recursion ends. Later sales skip the forced department
      // too.
      ArredondaItemMFD = false;
      denovo();
      // The nested call has already applied the discount or surcharge and reset fsEmPagamento.
      // Going on from here would apply the discount a second time.
      return;
    }
    if (MensagemContem(e, "ComandoInexistente") && fsComandoVendeItem.isEmpty()) {
      // Storing the name first makes the isEmpty test above fail in the nested call. If the second
      // name is refused as well, the error goes to the caller instead of looping.
      fsComandoVendeItem = QStringLiteral("VendaDeItem");
      denovo();
      return;
    }
    throw;
  }
  // The discount or surcharge is a command of its own, sent after the item has been accepted. If
  // it fails, the exception leaves this method with the item already sold. The 0 for NumItem
  // leaves the item number out of that command.
  if (ValorDescontoAcrescimo > 0)
    DescontoAcrescimoItemAnterior(ValorDescontoAcrescimo, DescontoAcrescimo, TipoDescontoAcrescimo, 0);
  fsEmPagamento = false;
}

void TVURaDORFiscNET::DescontoAcrescimoItemAnterior(double ValorDescontoAcrescimo, const QString& DescontoAcrescimo,
                                                    const QString& TipoDescontoAcrescimo, int NumItem) {
  TVURaDORFiscNETComando& c = Comando(QStringLiteral("AcresceItemFiscal"));
  c.AddParamBool(QStringLiteral("Cancelar"), false);
  // Without a number the command names no item; VendeItem relies on this for the item it has just
  // sold.
  if (NumItem > 0) c.AddParamInteger(QStringLiteral("NumItem"), NumItem);
  // The sign tells a discount from a surcharge, and the parameter name tells a percentage from an
  // amount. 10 with "D" and "%" goes out as ValorPercentual -10; 10 with any letter other than "D"
  // and a type other than "%" goes out as ValorAcrescimo 10.
  const double valor = DescontoAcrescimo == QLatin1String("D") ? -ValorDescontoAcrescimo : ValorDescontoAcrescimo;
  c.AddParamDouble(TipoDescontoAcrescimo == QLatin1String("%") ? QStringLiteral("ValorPercentual")
                                                              : QStringLiteral("ValorAcrescimo"),
                   valor);
  Enviar();
}

void TVURaDORFiscNET::CancelaDescontoAcrescimoItem(int NumItem, QChar) {
  // Undoing uses the same command as DescontoAcrescimoItemAnterior, with Cancelar set to true and
  // no value.
  TVURaDORFiscNETComando& c = Comando(QStringLiteral("AcresceItemFiscal"));
  c.AddParamBool(QStringLiteral("Cancelar"), true);
  if (NumItem > 0) c.AddParamInteger(QStringLiteral("NumItem"), NumItem);
  Enviar();
}

void TVURaDORFiscNET::CancelaItemVendido(int NumItem) {
  Comando(QStringLiteral("CancelaItemFiscal")).AddParamInteger(QStringLiteral("NumItem"), NumItem);
  Enviar();
}

void TVURaDORFiscNET::SubtotalizaCupom(double DescontoAcrescimo, const QByteArray&) {
  // With 0 nothing is sent to the printer and only the payment flag changes. The amount carries
  // its own sign, so a discount comes in as a negative number.
  if (DescontoAcrescimo != 0) {
    TVURaDORFiscNETComando& c = Comando(QStringLiteral("AcresceSubtotal"));
    c.AddParamBool(QStringLiteral("Cancelar"), false);
    c.AddParamDouble(QStringLiteral("ValorAcrescimo"), DescontoAcrescimo);
    Enviar();
  }
  fsEmPagamento = true;
}

void TVURaDORFiscNET::EfetuaPagamento(const QString& CodFormaPagto, double Valor, const QByteArray& Observacao, bool,
                                      int) {
  // Converted before the command is started, so a code that isn't a number throws without anything
  // being sent. RegistraItemNaoFiscal does the same with its code.
  const int meio = InteiroOuErro(CodFormaPagto);
  TVURaDORFiscNETComando& c = Comando(QStringLiteral("PagaCupom"));
  c.AddParamInteger(QStringLiteral("CodMeioPagamento"), meio);
  c.AddParamString(QStringLiteral("TextoAdicional"), Observacao);
  c.AddParamDouble(QStringLiteral("Valor"), Valor);
  Enviar();
}

void TVURaDORFiscNET::FechaCupom(const QByteArray& Observacao, int) {
  QByteArray texto = Observacao;
  const QByteArray paf = BytesFiscNET(fsPAF);
  // The identification stored by IdentificaPAF goes in front of the caller's text unless the text
  // already holds it, so it isn't printed twice. Only the joined text is wrapped again and held to
  // NumMaxLinhasRodape; a text that already contains it goes out as it came.
  if (!paf.isEmpty() && !texto.contains(paf)) {
    texto = texto.isEmpty() ? paf : paf + '\n' + texto;
    texto = FormatarLinhas(texto, Colunas(), NumMaxLinhasRodape());
  }
  if (!texto.isEmpty()) {
    Comando(QStringLiteral("ImprimeTexto")).AddParamString(QStringLiteral("TextoLivre"), texto);
    Enviar();
  }
  // Applies when the flag wasn't set on opening. A refusal here is dropped on purpose of the empty
  // handler: the coupon must still be closed, and the flag stays false.
  if (!Consumidor().Enviado()) {
    try {
      AddConsumidor(Comando(QStringLiteral("IdentificaConsumidor")), Consumidor().Documento(), Consumidor().Nome(),
                    Consumidor().Endereco());
      Enviar();
      Consumidor().SetEnviado(true);
    } catch (const std::exception&) {
    }
  }
  // Started only now because the footer text and the consumer are commands of their own and have
  // to reach the printer while the document is still open.
  TVURaDORFiscNETComando& c = Comando(QStringLiteral("EncerraDocumento"));
  AddOperador(c);
  c.SetTimeOut(5);
  Enviar();
  fsEmPagamento = false;
}

void TVURaDORFiscNET::CancelaCupom(int) {
  QString erro;
  try {
    TVURaDORFiscNETComando& c = Comando(QStringLiteral("CancelaCupom"));
    AddOperador(c);
    c.SetTimeOut(30);
    Enviar();
  } catch (const std::exception& e) {
    // From here on the message text steers the method: its code decides whether the loop runs, and
    // an empty text means the coupon was cancelled.
    erro = MensagemDe(e);
    // The reversal starts at the number of the last document. A number that can't be read becomes
    // 0, the loop is skipped and the first error is thrown below.
    int coo = InteiroOuZero(NumCupom());
    // The linked vouchers are reversed from the last one back, down to COO 1
    // and at most 99 of them, until the coupon can be cancelled.
    for (int tentativas = 0;
         (erro.contains(QLatin1String("8000")) || erro.contains(QLatin1String("8086"))) && coo >= 1 && tentativas < 99;
         ++tentativas) {
      // Cleared before each round, so a round that gets through all three commands leaves it empty
      // and ends the loop. Suppose the last COO is 120 and two vouchers are linked: the first
      // round reverses 120 and the cancellation fails again with 8000, the second reverses 119 and
      // the cancellation passes.
      erro.clear();
      try {
        Comando(QStringLiteral("EstornaCreditoDebito")).AddParamInteger(QStringLiteral("COO"), coo);
        Enviar();
        // Lowered only after the reversal was accepted. If the reversal itself fails with 8000 or
        // 8086, the same number is tried again, and the count of attempts is what ends the loop.
        --coo;
        AddOperador(Comando(QStringLiteral("EncerraDocumento")));
        Enviar();
        AddOperador(Comando(QStringLiteral("CancelaCupom")));
        Enviar();
      } catch (const std::exception& e2) {
        erro = MensagemDe(e2);
      }
    }
  }
  // Reached with a text when the error had another code, or when numbers or attempts ran out.
  // Whatever type the first exception had, the caller gets an EVURaDORErro, and fsEmPagamento
  // keeps its value.
  if (!erro.isEmpty()) throw EVURaDORErro(erro);
  fsEmPagamento = false;
  FechaRelatorio();
}

// ---- Non-fiscal receipt and vouchers ----

void TVURaDORFiscNET::AbreNaoFiscal(const QString& CPF_CNPJ, const QString& Nome, const QString& Endereco) {
  TVURaDORFiscNETComando& c = Comando(QStringLiteral("AbreCupomNaoFiscal"));
  AddConsumidor(c, CPF_CNPJ, Nome, Endereco);
  c.SetTimeOut(5);
  Enviar();
}

void TVURaDORFiscNET::RegistraItemNaoFiscal(const QString& CodCNF, double Valor, const QByteArray&) {
  const int cnf = InteiroOuErro(CodCNF);
  TVURaDORFiscNETComando& c = Comando(QStringLiteral("EmiteItemNaoFiscal"));
  c.AddParamInteger(QStringLiteral("CodNaoFiscal"), cnf);
  c.AddParamDouble(QStringLiteral("Valor"), Valor);
  c.SetTimeOut(5);
  Enviar();
}

void TVURaDORFiscNET::NaoFiscalCompleto(const QString& CodCNF, double Valor, const QString& CodFormaPagto,
                                        const QByteArray& Obs, int IndiceBMP) {
  // Through the component, so that its events and log see every step.
  TVURaDORComponente* c = Owner();
  // Opening stands outside the try: if it fails there is no receipt to cancel, and the error goes
  // straight to the caller.
  c ? c->AbreNaoFiscal(QString(), QString(), QString()) : AbreNaoFiscal(QString(), QString(), QString());
  try {
    c ? c->RegistraItemNaoFiscal(CodCNF, Valor, QByteArray()) : RegistraItemNaoFiscal(CodCNF, Valor, QByteArray());
    // Subtotal and payment share one try, so a failed subtotal also skips the payment. Either
    // failure is ignored and the receipt still goes on to be closed.
    try {
      c ? c->SubtotalizaNaoFiscal(0, QByteArray()) : SubtotalizaNaoFiscal(0, QByteArray());
      c ? c->EfetuaPagamentoNaoFiscal(CodFormaPagto, Valor, QByteArray(), false)
        : EfetuaPagamentoNaoFiscal(CodFormaPagto, Valor, QByteArray(), false);
    } catch (const std::exception&) {
    }
    try {
      c ? c->FechaNaoFiscal(Obs, IndiceBMP) : FechaNaoFiscal(Obs, IndiceBMP);
    } catch (const std::exception&) {
      // Second chance without the text, in case the text was what made the first close fail. If
      // this fails too, the outer handler cancels the receipt.
      c ? c->FechaNaoFiscal(QByteArray(), IndiceBMP) : FechaNaoFiscal(QByteArray(), IndiceBMP);
    }
  } catch (...) {
    // Reached when the item is refused or both attempts to close fail. An error of the
    // cancellation is swallowed, so that the rethrow below still carries the original one.
    try {
      c ? c->CancelaNaoFiscal() : CancelaNaoFiscal();
    } catch (const std::exception&) {
    }
    throw;
  }
}

int TVURaDORFiscNET::EstornaCCD(bool Todos) {
  // Nothing is reversed unless the last document is a voucher. This also makes it right to start
  // from the number of the last document.
  if (TipoUltimoDocumento() != docCCD) return 0;
  int coo = InteiroOuZero(NumCupom());
  int reversos = 0;
  do {
    try {
      Comando(QStringLiteral("EstornaCreditoDebito")).AddParamInteger(QStringLiteral("COO"), coo);
      Enviar();
      AddOperador(Comando(QStringLiteral("EncerraDocumento")));
      Enviar();
    } catch (const EVURaDORErro& e) {
      if (MensagemContem(e, "ErroCMDCOOInvalido")) break;
      throw;
    }
    --coo;
    ++reversos;
  } while (Todos && coo >= 1);
  return reversos;
}

void TVURaDORFiscNET::AbreCupomVinculado(const QString& COO, const QString& CodFormaPagto, const QString&,
                                         double Valor) {
  // The payment method is looked up first, so an unknown one gives a readable message and no
  // command is started.
  if (!AchaFPGIndice(CodFormaPagto))
    throw EVURaDORErro(
        TextoNativo(QStringLiteral("Forma de Pagamento: ") + CodFormaPagto + QStringLiteral(" não foi cadastrada.")));
  TVURaDORFiscNETComando& c = Comando(QStringLiteral("AbreCreditoDebito"));
  c.AddParamInteger(QStringLiteral("CodMeioPagamento"), InteiroOuZero(CodFormaPagto));
  c.AddParamInteger(QStringLiteral("COO"), InteiroOuZero(COO));
  c.AddParamDouble(QStringLiteral("Valor"), Valor);
  c.SetTimeOut(5);
  Enviar();
}

// ---- Reports and readings ----

void TVURaDORFiscNET::AbreRelatorioGerencial(int Indice) {
  // Report 0 is created on demand: it is read first, and any failure of that read is taken to mean
  // that it isn't defined yet. Other indexes are opened as they are, and the printer's refusal
  // goes to the caller.
  if (Indice == 0) {
    try {
      Comando(QStringLiteral("LeGerencial")).AddParamInteger(QStringLiteral("CodGerencial"), 0);
      Enviar();
    } catch (const std::exception&) {
      TVURaDORFiscNETComando& d = Comando(QStringLiteral("DefineGerencial"));
      d.AddParamInteger(QStringLiteral("CodGerencial"), 0);
      d.AddParamString(QStringLiteral("DescricaoGerencial"), "Relatorio Gerencial");
      d.AddParamString(QStringLiteral("NomeGerencial"), "Relatorio Gerencial");
      Enviar();
    }
  }
  TVURaDORFiscNETComando& c = Comando(QStringLiteral("AbreGerencial"));
  c.AddParamInteger(QStringLiteral("CodGerencial"), Indice);
  c.SetTimeOut(5);
  Enviar();
}

void TVURaDORFiscNET::LinhaRelatorioGerencial(const QByteArray& Linha, int) {
  const int colunas = Colunas();
  QByteArray resto = FormatarLinhas(Linha, colunas);
  while (!resto.isEmpty()) {
    int p = int(resto.size());
    // A block holds at most 492 bytes and ends just after a line break, so no line is split
    // between two commands. With lines of 48 characters plus the break, ten lines make 490 bytes
    // and p becomes 490.
    if (p > 492) p = int(resto.left(492).lastIndexOf('\n')) + 1;
    // lastIndexOf gives -1 when the first 492 bytes hold no break, which makes p 0. One width of
    // text is then taken instead; with p at 0 the loop would never advance.
    if (p == 0) p = colunas;
    const QByteArray bloco = resto.left(p);
    // About one second for every four lines, halves going to the even number in the default
    // rounding mode: 10 breaks give 2.5 and so 2, 14 give 3.5 and so 4. From 4 on, the driver is
    // also told to wait for the printing.
    const int t = int(std::nearbyint(double(bloco.count('\n')) / 4.0));
    AguardaImpressao = t > 3;
    TVURaDORFiscNETComando& c = Comando(QStringLiteral("ImprimeTexto"));
    c.AddParamString(QStringLiteral("TextoLivre"), bloco);
    c.SetTimeOut(t);
    Enviar();
    // A block cut at the column width without a break may be followed by that line's own break.
    // Skipping it keeps it from starting the next block as a blank line.
    if (p == colunas && !bloco.endsWith('\n') && resto.size() > p && resto.at(p) == '\n') ++p;
    resto = resto.mid(p);
  }
}

void TVURaDORFiscNET::FechaRelatorio() {
  // Does nothing outside an open report, so CancelaCupom can call it without testing the state
  // first.
  if (Estado() != estRelatorio) return;
  TVURaDORFiscNETComando& c = Comando(QStringLiteral("EncerraDocumento"));
  AddOperador(c);
  c.SetTimeOut(5);
  Enviar();
}

void TVURaDORFiscNET::LeituraX() {
  TVURaDORFiscNETComando& c = Comando(QStringLiteral("EmiteLeituraX"));
  c.AddParamString(QStringLiteral("Destino"), "I");
  AddOperador(c);
  c.SetTimeOut(30);
  Enviar();
}

void TVURaDORFiscNET::LeituraXSerial(QStringList& Linhas) {
  TVURaDORFiscNETComando& c = Comando(QStringLiteral("EmiteLeituraX"));
  // With "S" the text isn't printed but kept for collection, and LerImpressao fetches it piece by
  // piece. LeituraX sends "I" for paper and reads nothing back.
  c.AddParamString(QStringLiteral("Destino"), "S");
  AddOperador(c);
  c.SetTimeOut(10);
  Enviar();
  LerImpressao(Linhas, 500);
}

void TVURaDORFiscNET::ReducaoZ(const QDateTime& DataHora) {
  TVURaDORFiscNETComando& c = Comando(QStringLiteral("EmiteReducaoZ"));
  if (DataHora.isValid()) c.AddParamDateTime(QStringLiteral("Hora"), DataHora, QLatin1Char('H'));
  AddOperador(c);
  c.SetTimeOut(900);
  try {
    Enviar();
  } catch (const EVURaDORErro& e) {
    // The printer refuses the time it is given: the reduction without it.
    if (!DataHora.isValid() || !MensagemContem(e, "8092")) throw;
    // The invalid date leaves the Hora parameter out and also makes the test above rethrow, so
    // there is one retry at most. Each of the two attempts has its own time-out of 900.
    ReducaoZ(QDateTime());
  }
}

void TVURaDORFiscNET::EmiteLeituraMF(const char* Destino, const QDateTime* DataInicial, const QDateTime* DataFinal,
                                     int ReducaoInicial, int ReducaoFinal, bool Simplificada) {
  TVURaDORFiscNETComando& c = Comando(QStringLiteral("EmiteLeituraMF"));
  // DataInicial selects the kind of range. When it is given, DataFinal must be given too, since it
  // is dereferenced unchecked, and the reduction numbers are ignored; when it is null, only the
  // reductions count.
  if (DataInicial) {
    c.AddParamDateTime(QStringLiteral("DataFinal"), *DataFinal);
    c.AddParamDateTime(QStringLiteral("DataInicial"), *DataInicial);
  }
  c.AddParamString(QStringLiteral("Destino"), Destino);
  c.AddParamBool(QStringLiteral("LeituraSimplificada"), Simplificada);
  AddOperador(c);
  if (!DataInicial) {
    c.AddParamInteger(QStringLiteral("ReducaoFinal"), ReducaoFinal);
    c.AddParamInteger(QStringLiteral("ReducaoInicial"), ReducaoInicial);
  }
  // The wait grows with the size of the range: 1 to 31 January gives 30 + 30 = 60, reductions 100
  // to 150 give 50 + 30 = 80.
  c.SetTimeOut((DataInicial ? DiasEntre(*DataInicial, *DataFinal) : ReducaoFinal - ReducaoInicial) + 30);
  Enviar();
}

void TVURaDORFiscNET::LeituraMemoriaFiscal(int ReducaoInicial, int ReducaoFinal, bool Simplificada) {
  EmiteLeituraMF("I", nullptr, nullptr, ReducaoInicial, ReducaoFinal, Simplificada);
}

void TVURaDORFiscNET::LeituraMemoriaFiscal(const QDateTime& DataInicial, const QDateTime& DataFinal,
                                           bool Simplificada) {
  EmiteLeituraMF("I", &DataInicial, &DataFinal, 0, 0, Simplificada);
}

void TVURaDORFiscNET::LeituraMemoriaFiscalSerial(int ReducaoInicial, int ReducaoFinal, QStringList& Linhas,
                                                 bool Simplificada) {
  EmiteLeituraMF("S", nullptr, nullptr, ReducaoInicial, ReducaoFinal, Simplificada);
  LerImpressao(Linhas, 500);
}

void TVURaDORFiscNET::LeituraMemoriaFiscalSerial(const QDateTime& DataInicial, const QDateTime& DataFinal,
                                                 QStringList& Linhas, bool Simplificada) {
  EmiteLeituraMF("S", &DataInicial, &DataFinal, 0, 0, Simplificada);
  LerImpressao(Linhas, 500);
}

void TVURaDORFiscNET::LeituraMFDSerial(const QDateTime& DataInicial, const QDateTime& DataFinal, QStringList& Linhas,
                                       const TVURaDORTiposDocumento& Documentos) {
  TVURaDORFiscNETComando& c = Comando(QStringLiteral("EmiteLeituraFitaDetalhe"));
  c.AddParamDateTime(QStringLiteral("DataFinal"), DataFinal);
  c.AddParamDateTime(QStringLiteral("DataInicial"), DataInicial);
  c.AddParamString(QStringLiteral("Destino"), "S");
  c.AddParamString(QStringLiteral("TipoDocumento"), DocumentosToStr(Documentos));
  c.SetTimeOut(DiasEntre(DataInicial, DataFinal) + 5);
  Enviar();
  LerImpressao(Linhas, 500);
}

void TVURaDORFiscNET::LeituraMFDSerial(int COOInicial, int COOFinal, QStringList& Linhas,
                                       const TVURaDORTiposDocumento& Documentos) {
  TVURaDORFiscNETComando& c = Comando(QStringLiteral("EmiteLeituraFitaDetalhe"));
  c.AddParamInteger(QStringLiteral("COOFinal"), COOFinal);
  c.AddParamInteger(QStringLiteral("COOInicial"), COOInicial);
  c.AddParamString(QStringLiteral("Destino"), "S");
  c.AddParamString(QStringLiteral("TipoDocumento"), DocumentosToStr(Documentos));
  // One more unit of waiting for each COO in the range: 1000 to 1200 gives 205. The variant by
  // date adds its days to 5 in the same way.
  c.SetTimeOut(COOFinal - COOInicial + 5);
  Enviar();
  LerImpressao(Linhas, 400);
}

QByteArray TVURaDORFiscNET::DocumentosToStr(const TVURaDORTiposDocumento& Documentos) {
  // docTodos wins over whatever else is in the set and gives an empty list, which means no filter
  // by type.
  if (Documentos.count(docTodos)) return {};
  auto tem = [&](TVURaDORTipoDocumento d) { return Documentos.count(d) > 0; };
  QByteArrayList r;
  if (tem(docLX)) r << "1";
  if (tem(docRZ)) r << "2";
  if (tem(docCF)) r << "3";
  // The group of docCNF already includes 5 and 6, so the two single kinds are looked at only
  // without it and no code appears twice. docLX, docCNF and docSangria give "1,4,5,6"; docLX and
  // docSangria give "1,6".
  if (tem(docCNF)) {
    r << "4,5,6";
  } else {
    if (tem(docSuprimento)) r << "5";
    if (tem(docSangria)) r << "6";
  }
  if (tem(docCFCancelamento)) r << "7,8";
  if (tem(docCNFCancelamento)) r << "9";
  if (tem(docCupomAdicional)) r << "10";
  if (tem(docLMF)) r << "11";
  if (tem(docCCD)) r << "12,13,14";
  if (tem(docRG)) r << "15";
  if (tem(docEstornoPagto)) r << "16";
  if (tem(docEstornoCCD)) r << "17";
  return r.join(',');
}

void TVURaDORFiscNET::LerImpressao(QStringList& Linhas, int Pausa) {
  // The wait comes before the first request because an empty part is taken as the end of the text.
  PausaFiscNET(Pausa);
  QByteArray buffer;
  Linhas.clear();
  for (;;) {
    Comando(QStringLiteral("LeImpressao"));
    Enviar();
    // Must be copied out before the next round, whose Enviar brings a new reply.
    const QByteArray parte = fsFiscNETResposta->Valor(QStringLiteral("TextoImpressao"));
    buffer += parte;
    if (parte.isEmpty()) break;
    PausaFiscNET(100);
  }
  // Cleaned only after all parts are joined, because a control sequence or a line may be split
  // between two of them.
  const QByteArray texto = AjustaLinhasImpressao(buffer);
  for (const QByteArray& l : texto.split('\n')) Linhas << AnsiParaTexto(l);
  // A text that ends in a line break leaves an empty last piece after the split. Only that one is
  // dropped; blank lines inside the text, or further ones at its end, stay.
  if (!Linhas.isEmpty() && Linhas.last().isEmpty()) Linhas.removeLast();
}

QByteArray TVURaDORFiscNET::AjustaLinhasImpressao(const QByteArray& Texto) {
  int largura = Colunas();
  // The first run of at least 40 dashes is taken as a full-width rule of the document, and its
  // length replaces Colunas(): a run of 48 gives 48 columns. Without such a run the configured
  // width is kept.
  const int traco = int(Texto.indexOf(QByteArray(40, '-')));
  if (traco >= 0) {
    int fim = traco;
    while (fim < Texto.size() && Texto.at(fim) == '-') ++fim;
    largura = fim - traco;
  }
  // The control sequences are removed before wrapping, since their bytes would otherwise count
  // towards the width and break lines too early.
  QByteArrayList comandos(fsComandosImpressao.begin(), fsComandosImpressao.end());
  return FormatarLinhas(RemoverTrechos(Texto, comandos), largura);
}

// ---- Printer ----

void TVURaDORFiscNET::AbreGaveta() {
  Comando(QStringLiteral("AbreGaveta"));
  Enviar();
}

void TVURaDORFiscNET::PulaLinhas(int NumLinhas) {
  // 0 asks for the configured gap between coupons. The command counts in finer steps, 30 to a
  // line, so 7 lines are sent as 210.
  const int n = NumLinhas == 0 ? LinhasEntreCupons : NumLinhas;
  Comando(QStringLiteral("AvancaPapel")).AddParamInteger(QStringLiteral("Avanco"), n * 30);
  Enviar();
}

void TVURaDORFiscNET::CortaPapel(bool CorteParcial) {
  Comando(QStringLiteral("CortaPapel")).AddParamInteger(QStringLiteral("TipoCorte"), CorteParcial ? 1 : 0);
  Enviar();
  PausaFiscNET(100);
}

void TVURaDORFiscNET::MudaHorarioVerao(bool EHorarioVerao) {
  Comando(QStringLiteral("AcertaHorarioVerao")).AddParamInteger(QStringLiteral("EntradaHV"), EHorarioVerao ? 1 : 0);
  Enviar();
}

void TVURaDORFiscNET::CorrigeEstadoErro(bool Reducao) {
  // The base class goes first, and the restart is sent only if the printer still isn't free.
  // Errors of the base call reach the caller, but those of the state query and the restart don't,
  // so a normal return doesn't prove that the printer is free.
  TVURaDORClass::CorrigeEstadoErro(Reducao);
  try {
    if (Estado() != estLivre) {
      Comando(QStringLiteral("ReinicializaEquipamento"));
      Enviar();
      PausaFiscNET(200);
    }
  } catch (const std::exception&) {
  }
}

void TVURaDORFiscNET::CancelaImpressaoCheque() {
  Comando(QStringLiteral("ChancelaCheque"));
  Enviar();
}

QString TVURaDORFiscNET::LeituraCMC7() {
  AguardaImpressao = true;
  const QByteArray r = LerTexto(QStringLiteral("CMC7Documento"));
  PausaFiscNET(500);
  return AnsiParaTexto(r);
}

void TVURaDORFiscNET::IdentificaPAF(const QString& NomeVersao, const QString& MD5) {
  // Kept for FechaCupom, which prints it in the footer, and stored before sending, so it is there
  // even if the command fails. The trim removes the line break left over when one of the two texts
  // is empty.
  fsPAF = (MD5 + QLatin1Char('\n') + NomeVersao).trimmed();
  TVURaDORFiscNETComando& c = Comando(QStringLiteral("EscreveTexto"));
  c.AddParamString(QStringLiteral("NomeTexto"), "TextoLivre");
  c.AddParamString(QStringLiteral("ValorTexto"), BytesFiscNET(fsPAF));
  Enviar();
}

bool TVURaDORFiscNET::ModeloListado() const {
  static const QString kListados = QStringLiteral("3202DT|X5|ELGIN FIT|ELGIN K|URANO/1FIT LOGGER|ZPM/1FIT LOGGER");
  // The list is searched as one text. The test for an empty model is needed because an empty text
  // is found in any text.
  return !fsModeloECF.isEmpty() && kListados.contains(fsModeloECF);
}

QByteArray TVURaDORFiscNET::TraduzirTag(const QString& ATag) {
  const bool listado = ModeloListado();
  const QString t = ATag.toLower();
  if (t == QLatin1String("<e>")) return listado ? QByteArray("\x1b\x21\x20") : QByteArray("\x0e");
  // The length is given because the last byte is zero: built from the literal alone, the array
  // would stop before it. Models outside the list get no closing sequence for this tag.
  if (t == QLatin1String("</e>")) return listado ? QByteArray("\x1b\x21\x00", 3) : QByteArray();
  if (t == QLatin1String("<n>")) return listado ? QByteArray("\x1b\x21\x08") : QByteArray("\x1b\x45");
  if (t == QLatin1String("</n>")) return listado ? QByteArray("\x1b\x21\x00", 3) : QByteArray("\x1b\x46");
  return {};
}

QByteArray TVURaDORFiscNET::TraduzirTagBloco(const QString& ATag, const QByteArray& Conteudo) {
  // The number is the type byte that follows 1D 6B, and in this form of the command a zero byte
  // ends the data. For <ean13> the content is preceded by 1D 48 00 1D 6B 02 and followed by 00.
  static const QMap<QString, char> kTipos{{QStringLiteral("<ean8>"), 3},  {QStringLiteral("<ean13>"), 2},
                                          {QStringLiteral("<inter>"), 5}, {QStringLiteral("<code39>"), 4},
                                          {QStringLiteral("<upca>"), 0},  {QStringLiteral("<codabar>"), 6}};
  const auto tipo = kTipos.find(ATag.toLower());
  // Other block tags have no translation here, so their content goes on unchanged.
  if (tipo == kTipos.end()) return Conteudo;
  // ESC/POS bar code, the human-readable text hidden.
  return QByteArray("\x1d\x48\x00", 3) + QByteArray("\x1d\x6b", 2) + QByteArray(1, *tipo) + Conteudo +
         QByteArray(1, '\0');
}

// ---- Tables: codes and programming ----

const TVURaDORAliquota* TVURaDORFiscNET::AchaICMSAliquota(QString& AliquotaICMS) {
  // The argument is input and output: it comes back as the code VendeItem expects, while the
  // returned pointer is the table entry. "FF" becomes "-2" and "SF1" becomes "-11", both with a
  // null result, because these kinds aren't looked up in the table.
  QString codigo = AliquotaICMS.trimmed();
  QString u = codigo.toUpper();
  // The printer keeps one totaliser of each non-taxed kind: the letters alone
  // choose it, whatever number follows them.
  if (u.size() > 1 && u[0] == QLatin1Char('S') &&
      (u[1] == QLatin1Char('F') || u[1] == QLatin1Char('I') || u[1] == QLatin1Char('N')))
    u = QString(u[1]) + QLatin1Char('S');
  const TVURaDORAliquota* r = nullptr;
  if (u.startsWith(QLatin1Char('F')) || u.startsWith(QLatin1Char('I')) || u.startsWith(QLatin1Char('N'))) {
    codigo = u;
  } else {
    if (u.startsWith(QLatin1Char('T'))) {
      bool ok = false;
      const int n = codigo.mid(1, 2).toInt(&ok);
      if (!ok) throw EVURaDORCMDInvalido(TextoNativo(QStringLiteral("Aliquota inválida: ") + codigo));
      // Drops leading zeros, so "T05" and "T5" are looked up as the same "T5". A T without a
      // number after it throws.
      codigo = QStringLiteral("T") + QString::number(n);
    }
    r = TVURaDORClass::AchaICMSAliquota(codigo);
    // Taken again because codigo may have changed since the first copy, and the tests below must
    // see the current value.
    u = codigo.toUpper();
  }
  // The two-letter kinds have to be tested before the single letters: "FS" also starts with F and
  // would otherwise become -2 instead of -11. A code that matches none of them is returned as it
  // stands.
  if (u.startsWith(QLatin1String("FS")))
    codigo = QStringLiteral("-11");
  else if (u.startsWith(QLatin1String("NS")))
    codigo = QStringLiteral("-13");
  else if (u.startsWith(QLatin1String("IS")))
    codigo = QStringLiteral("-12");
  else if (u.startsWith(QLatin1Char('F')))
    codigo = QStringLiteral("-2");
  else if (u.startsWith(QLatin1Char('I')))
    codigo = QStringLiteral("-3");
  else if (u.startsWith(QLatin1Char('N')))
    codigo = QStringLiteral("-4");
  AliquotaICMS = codigo;
  return r;
}

void TVURaDORFiscNET::ProgramaAliquota(double Aliquota, QChar Tipo, const QString& Posicao) {
  QChar tipo = Tipo.toUpper();
  // Any type other than S or T, in either case, is programmed as T.
  if (tipo != QLatin1Char('S') && tipo != QLatin1Char('T')) tipo = QLatin1Char('T');
  const QString descricao = (tipo == QLatin1Char('T') ? QStringLiteral("ICMS: ") : QStringLiteral("ISS: ")) +
                            FloatParaTexto(Aliquota, FormatoRegional().SeparadorDecimal) + QLatin1Char('%');
  TVURaDORFiscNETComando& c = Comando(QStringLiteral("DefineAliquota"));
  c.AddParamBool(QStringLiteral("AliquotaICMS"), tipo == QLatin1Char('T'));
  // A position that is empty or not a number is sent as -1. The payment methods and reports leave
  // the parameter out in that case.
  c.AddParamInteger(QStringLiteral("CodAliquotaProgramavel"), TextoParaInteiroDef(Posicao.trimmed(), -1));
  c.AddParamString(QStringLiteral("DescricaoAliquota"), BytesFiscNET(descricao));
  c.AddParamDouble(QStringLiteral("PercentualAliquota"), Aliquota);
  Enviar();
  // The entry is added only to a table that is already loaded. Its index comes from the printer's
  // reply, not from Posicao, and must be read before another command replaces the reply.
  if (AliquotasCarregadas()) {
    TVURaDORAliquota a;
    a.Indice = QString::fromLatin1(fsFiscNETResposta->Valor(QStringLiteral("CodAliquotaProgramavel")));
    a.Aliquota = Aliquota;
    a.Tipo = tipo;
    AdicionaAliquota(a);
  }
}

void TVURaDORFiscNET::ProgramaFormaPagamento(QString& Descricao, bool PermiteVinculado, const QString& Posicao) {
  TVURaDORFiscNETComando& c = Comando(QStringLiteral("DefineMeioPagamento"));
  if (const auto p = PosicaoFiscNET(Posicao)) c.AddParamInteger(QStringLiteral("CodMeioPagamentoProgram"), *p);
  // Both texts come from the same description, cut to 80 and to 16 characters, while the entry in
  // the loaded table below keeps it in full.
  c.AddParamString(QStringLiteral("DescricaoMeioPagamento"), BytesFiscNET(Descricao.left(80)));
  c.AddParamString(QStringLiteral("NomeMeioPagamento"), BytesFiscNET(Descricao.left(16)));
  c.AddParamBool(QStringLiteral("PermiteVinculado"), PermiteVinculado);
  Enviar();
  if (FormasPagamentoCarregadas()) {
    TVURaDORFormaPagamento f;
    f.Indice = QString::fromLatin1(fsFiscNETResposta->Valor(QStringLiteral("CodMeioPagamentoProgram")));
    f.Descricao = Descricao;
    f.PermiteVinculado = PermiteVinculado;
    FormasPagamento().append(f);
  }
}

void TVURaDORFiscNET::ProgramaRelatorioGerencial(QString& Descricao, const QString& Posicao) {
  TVURaDORFiscNETComando& c = Comando(QStringLiteral("DefineGerencial"));
  if (const auto p = PosicaoFiscNET(Posicao)) c.AddParamInteger(QStringLiteral("CodGerencial"), *p);
  c.AddParamString(QStringLiteral("DescricaoGerencial"), BytesFiscNET(Descricao));
  c.AddParamString(QStringLiteral("NomeGerencial"), BytesFiscNET(Descricao));
  Enviar();
  if (RelatoriosGerenciaisCarregados()) {
    TVURaDORRelatorioGerencial g;
    g.Indice = QString::fromLatin1(fsFiscNETResposta->Valor(QStringLiteral("CodGerencial")));
    g.Descricao = Descricao;
    RelatoriosGerenciais().append(g);
  }
}

void TVURaDORFiscNET::ProgramaComprovanteNaoFiscal(QString& Descricao, const QString& Tipo, const QString& Posicao) {
  // An empty type gives a null character, which matches none of the marks tested below, so
  // TipoNaoFiscal is sent as true. Only a text starting with "-", "0" or "F", in either case,
  // sends false.
  const QChar t = Tipo.isEmpty() ? QChar() : Tipo.at(0).toUpper();
  TVURaDORFiscNETComando& c = Comando(QStringLiteral("DefineNaoFiscal"));
  c.AddParamInteger(QStringLiteral("CodNaoFiscal"), TextoParaInteiroDef(Posicao.trimmed(), -1));
  c.AddParamString(QStringLiteral("DescricaoNaoFiscal"), BytesFiscNET(Descricao));
  c.AddParamString(QStringLiteral("NomeNaoFiscal"), BytesFiscNET(Descricao));
  c.AddParamBool(QStringLiteral("TipoNaoFiscal"),
                 !(t == QLatin1Char('-') || t == QLatin1Char('0') || t == QLatin1Char('F')));
  Enviar();
  if (ComprovantesNaoFiscaisCarregados()) {
    TVURaDORComprovanteNaoFiscal n;
    n.Indice = QString::fromLatin1(fsFiscNETResposta->Valor(QStringLiteral("CodNaoFiscal")));
    n.Descricao = Descricao;
    ComprovantesNaoFiscais().append(n);
  }
}
