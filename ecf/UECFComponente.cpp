// The component family: construction, coupon, linked receipts, till,
// management reports, tables, counters, clock and descriptive values.
#include "ecf/UECFComponente.h"

#include "core/UQuery.h"
#include "core/UString.h"
#include "devices/VOZaDevice.h"
#include "sale/records/uDtoFormaPgto.h"
#include "shell/UConfig.h"
#include "voza/base/VOZaUtil.h"

#include <QtCore/QFile>

namespace {

double D(Currency c) { return c.ToDouble(); }
Currency C(double d) { return Currency::FromDoubleHalfEven(d); }
// toInt is called without a success flag, so empty or non-numeric text becomes 0 instead of
// raising. The counter getters below rest on this: "000123" gives 123, "" gives 0, and a caller
// cannot tell an unreadable counter from one that stands at zero.
int InteiroOuZero(const QString& s) { return s.trimmed().toInt(); }

}  // namespace

// fMarca is a reference, so the brand record must outlive this object. The port and serial
// settings go in before Conecta, which opens the link with them. If Conecta raises, the destructor
// does not run, but the smart pointer member still releases the component.
TECFComponente::TECFComponente(const TMarcaComponente& AMarca) : fMarca(AMarca) {
  VURaDOR = CriarVURaDOR();
  VURaDOR->SetModelo(fMarca.Modelo);
  TECF& ecf = ConfigIni->ECF();
  // The setting counts ports from zero: a stored 0 opens "COM1" and a stored 2 opens "COM3".
  VURaDOR->SetPorta(QStringLiteral("COM") + QString::number(ecf.Porta() + 1));
  RERUzAvavod& device = VURaDOR->Device();
  device.SetBaud(ecf.Baud());
  device.SetData(ecf.Data());
  // Parity, stop bits and handshake are stored values cast straight to the component's
  // enumerations, with no range check here. Renumbering those enumerations would change the
  // meaning of settings already saved.
  device.SetParity(TVOZaSerialParity(ecf.Parity()));
  device.SetStop(TVOZaSerialStop(ecf.Stop()));
  device.SetHandShake(TVOZaHandShake(ecf.HandShake()));
  device.SetHardFlow(ecf.HardFlow());
  device.SetSoftFlow(ecf.SoftFlow());
  device.ProcessMessages = false;
  Conecta();
}

TECFComponente::~TECFComponente() { VURaDOR.reset(); }

// kNomes is indexed by the numeric value of the state, so its order must follow the enumeration:
// value 3 gives "estVenda". A further state needs both a new name in its place and a higher bound
// than 10.
QString TECFComponente::NomeEstado(TVURaDOREstado AEstado) {
  static const char* const kNomes[] = {"estNaoInicializada", "estDesconhecido", "estLivre",    "estVenda",
                                       "estPagamento",       "estRelatorio",    "estBloqueada", "estRequerZ",
                                       "estRequerX",         "estNaoFiscal"};
  const int i = int(AEstado);
  return i >= 0 && i < 10 ? QString::fromLatin1(kNomes[i]) : QString();
}

// Replaces the caught exception with a new one that carries text alone, so the original type is
// lost to callers. The state's name appears when both comEstado and the brand's ComEstado are
// true; passing true does not force it.
void TECFComponente::Falhar(const QString& texto, const std::exception& e, bool comEstado, bool prefixo) {
  QString r = (prefixo ? QString::fromUtf8(fMarca.Prefixo) : QString()) + texto + QLatin1Char('\r');
  if (comEstado && fMarca.ComEstado) {
    QString estado;
    // Asking for the state can itself fail, as the printer may just have stopped answering. That
    // second error is swallowed so the first one still reaches the caller; estado then stays empty
    // and the text shows a blank line in its place.
    try {
      estado = NomeEstado(VURaDOR->Estado());
    } catch (const std::exception&) {
    }
    r += estado + QLatin1Char('\r');
  }
  throw Exception(r + MensagemDe(e));
}

void TECFComponente::NaoImplementado() { throw Exception(QString::fromUtf8(fMarca.NaoImplementado)); }

// No return value is needed because NaoImplementado is declared [[noreturn]]; the same holds for
// the two key getters below.
QString TECFComponente::ObtemRetorno(int, int) { NaoImplementado(); }

bool TECFComponente::AbreCupomFiscal() {
  VURaDOR->AbreCupom(QString(), QString(), QString(), false);
  // The number is read after the coupon has been opened, then saved in the settings, where
  // GetCOOCuponCancelavel picks it up.
  ConfigIni->ECF().SetCOOCancelavel(GetCOOAtual());
  return true;
}

// The payment form's code is taken from between the brackets in Pagamento, and COO ties the
// receipt to its coupon. The number of instalments and the customer's data are accepted for the
// interface but not used.
bool TECFComponente::AbreCCD(const QString& Pagamento, int, int COO, Currency ValorPagamento, const QString&,
                             const QString&, const QString&) {
  try {
    VURaDOR->AbreCupomVinculado(QString::number(COO), CodigoEntreColchetes(Pagamento), D(ValorPagamento));
  } catch (const std::exception& e) {
    Falhar(QStringLiteral("Erro ao Abrir CCD."), e, true, false);
  }
  return true;
}

bool TECFComponente::AbrirGaveta() {
  VURaDOR->AbreGaveta();
  return true;
}

bool TECFComponente::CancelaCupomFiscal() {
  VURaDOR->CancelaCupom(0);
  return true;
}

bool TECFComponente::Conectada() { return VURaDOR->Ativo(); }
// A coupon is open from its first item until it is closed, while it takes
// items and while it takes its payments.
bool TECFComponente::CupomFiscalAberto() {
  // Read once, so that both comparisons judge the same answer.
  const TVURaDOREstado estado = VURaDOR->Estado();
  return estado == estVenda || estado == estPagamento;
}

// The order matters: subtotal with the adjustment, then the payments, then the consumer, then the
// closing with the message. A failure part way leaves the steps already sent to the printer in
// place; nothing here undoes them.
bool TECFComponente::FinalizaCupom(Currency nAcrecimo, Currency nDesconto, const TListaFormaPgto& Pagamentos,
                                   const QString& Nome, const QString& Endereco, const QString& CPF,
                                   const QString& Mensagem) {
  try {
    // The texts are cut to their field widths first and trimmed afterwards, so a cut that ends in
    // a space leaves none behind.
    const QString nome = Esquerda(Nome, 30).trimmed();
    const QString cpf = Esquerda(CPF, 20).trimmed();
    const QString endereco = Esquerda(Endereco, 79).trimmed();
    // Surcharge and discount share one signed number. A discount of 2.50 alone goes as -2.5; with
    // a surcharge of 1.00 as well, 1.0 goes and the discount is ignored.
    VURaDOR->SubtotalizaCupom(nAcrecimo > Currency() ? D(nAcrecimo) : -D(nDesconto), QByteArray());
    for (const auto& p : Pagamentos) {
      if (p->Valor == Currency()) continue;
      VURaDOR->SubtotalizaCupom(0, QByteArray());
      // Payment forms are matched by description, so the caller's text must correspond to one
      // programmed in the printer. Otherwise the null result raises, after the earlier payments
      // have been entered.
      const TVURaDORFormaPagamento* forma = VURaDOR->AchaFPGDescricao(p->Descricao, false, true, false);
      if (!forma)
        throw Exception(QStringLiteral("A forma de pagamento \"%1\" não está programada na impressora.").arg(p->Descricao));
      VURaDOR->EfetuaPagamento(forma->Indice, D(p->Valor), QByteArray(), false, 0);
    }
    // Name and address travel with the CPF: when it is blank, they are not printed, even if given.
    if (!cpf.isEmpty()) VURaDOR->IdentificaConsumidor(cpf, nome, endereco);
    VURaDOR->FechaCupom(TextoParaAnsi(Mensagem), 0);
  } catch (const std::exception& e) {
    Falhar(QStringLiteral("Erro em FinalizaCupom"), e);
  }
  return true;
}

bool TECFComponente::FecharCCD() {
  try {
    VURaDOR->FechaRelatorio();
  } catch (const std::exception& e) {
    Falhar(QStringLiteral("Erro ao Fechar CCD."), e, true, false);
  }
  return true;
}

int TECFComponente::GetCCF() { return InteiroOuZero(VURaDOR->NumCCF()); }
int TECFComponente::GetCDC() { return InteiroOuZero(VURaDOR->NumCDC()); }
int TECFComponente::GetCOOAtual() { return InteiroOuZero(VURaDOR->NumCupom()); }
int TECFComponente::GetCRO() { return InteiroOuZero(VURaDOR->NumCRO()); }
int TECFComponente::GetCRZ() { return InteiroOuZero(VURaDOR->NumCRZ()); }
int TECFComponente::GetGNF() { return InteiroOuZero(VURaDOR->NumGNF()); }
int TECFComponente::GetGRG() { return InteiroOuZero(VURaDOR->NumGRG()); }
int TECFComponente::GetNumECF() { return InteiroOuZero(VURaDOR->NumECF()); }

// The report list is loaded before the search so that the counter is current. An unknown name
// answers 0, the same as a report whose counter is 0.
int TECFComponente::GetCER(const QString& NomeRG, QChar) {
  VURaDOR->CarregaRelatoriosGerenciais();
  const TVURaDORRelatorioGerencial* rg = VURaDOR->AchaRGDescricao(NomeRG, false, true);
  return rg ? rg->Contador : 0;
}

QString TECFComponente::GetChavePublica(const QString&) { NaoImplementado(); }
QString TECFComponente::GetExpoentePublico(const QString&) { NaoImplementado(); }

// Reading uses the number up: with 1234 stored, the first call answers 1234 and clears it, and the
// next answers 0 until AbreCupomFiscal stores another. Do not call it just to look.
int TECFComponente::GetCOOCuponCancelavel() {
  try {
    const int coo = ConfigIni->ECF().COOCancelavel();
    ConfigIni->ECF().SetCOOCancelavel(0);
    return coo;
  } catch (const std::exception& e) {
    Falhar(QStringLiteral("Erro em GetCOOCuponCancelavel"), e);
  }
}

QDate TECFComponente::GetDataAtualizacaoSB() { return VURaDOR->DataHoraSB().date(); }
QDate TECFComponente::GetDataECF() { return VURaDOR->DataHora().date(); }
QDate TECFComponente::GetDataUltMovimento() { return VURaDOR->DataMovimento().date(); }
QDateTime TECFComponente::GetDataHoraECF() { return VURaDOR->DataHora(); }
bool TECFComponente::GetDescontoISS() { return true; }

QStringList TECFComponente::GetFormasPagamento() {
  // Refreshes the component's list, which the loop then reads.
  VURaDOR->LerTotaisFormaPagamento();
  QStringList r;
  for (const TVURaDORFormaPagamento& f : VURaDOR->FormasPagamento()) r << f.Descricao;
  return r;
}

Currency TECFComponente::GetGT() { return C(VURaDOR->GrandeTotal()); }
QTime TECFComponente::GetHoraAtualizacaoSB() { return VURaDOR->DataHoraSB().time(); }
QTime TECFComponente::GetHoraECF() { return VURaDOR->DataHora().time(); }
QTime TECFComponente::GetHoraUltMovimento() { return GetHoraECF(); }
QString TECFComponente::GetLetraMFAuxiliar() { return VURaDOR->MFAdicional(); }
QString TECFComponente::GetMarcaECF() { return QString::fromUtf8(fMarca.Marca); }
QString TECFComponente::GetNome() { return QString::fromUtf8(fMarca.Nome); }
QString TECFComponente::GetModeloECF() { return fMarca.Epson ? VURaDOR->SubModeloECF() : VURaDOR->ModeloStr(); }
QString TECFComponente::GetNumFabricacao() { return PreencherEsquerda(VURaDOR->NumSerie(), QStringLiteral(" "), 20); }
QString TECFComponente::GetNumOrdUsuario() { return VURaDOR->UsuarioAtual(); }
QString TECFComponente::GetTipoECF() { return QStringLiteral("ECF-IF"); }
Currency TECFComponente::GetTotalCupom() { return C(VURaDOR->Subtotal()); }

Currency TECFComponente::GetTotalLiquidoItem() {
  return ConfigIni->ECF().Subtotal2() - ConfigIni->ECF().Subtotal1();
}

QString TECFComponente::GetVersaoFirmWare() { return VURaDOR->NumVersao(); }
QString TECFComponente::GetVersaoSB() { return VURaDOR->NumVersao(); }
bool TECFComponente::HorarioVerao() { return false; }

bool TECFComponente::ImprimirCCD(const QString& Arquivo) {
  try {
    QFile f(Arquivo);
    if (!f.open(QIODevice::ReadOnly))
      throw Exception(QStringLiteral("Não foi possível abrir o arquivo \"%1\".").arg(Arquivo));
    QByteArray texto = f.readAll();
    // Line ends are reduced to LF for splitting and restored as CRLF at the end. The bytes are not
    // re-encoded on the way.
    texto.replace("\r\n", "\n");
    // Drops a single final line end, which would otherwise add an empty line to the split. Empty
    // lines within the text become one space: "a\r\n\r\nb\r\n" is sent as "a\r\n \r\nb\r\n", and
    // an empty file as " \r\n".
    if (texto.endsWith('\n')) texto.chop(1);
    QByteArrayList linhas = texto.split('\n');
    for (QByteArray& l : linhas)
      if (l.isEmpty()) l = " ";
    VURaDOR->LinhaCupomVinculado(linhas.join("\r\n") + "\r\n");
  } catch (const std::exception& e) {
    Falhar(QStringLiteral("Erro ao Imprimir CCD."), e, true, false);
  }
  return true;
}

bool TECFComponente::Imprimir2ViaCCD() { return true; }

bool TECFComponente::LancaItem(const QString& sCodigo, const QString& sDescricao, const QString& sTributacao,
                               const QString& sUnd, const QString&, Currency nQuantidade, Currency nVrUnitario,
                               Currency nVrAcrecimo, Currency nVrDesconto) {
  try {
    QString aliquota = sTributacao;
    // A five-character code is a type letter and the rate in hundredths of a percent: "T1800"
    // gives 1800, looked up as 18.0. Codes of another length, such as "F1", go to the printer as
    // they are. PreencheAliquotas builds codes in this same form.
    if (sTributacao.size() == 5) {
      bool ok = false;
      const int centesimos = sTributacao.right(4).toInt(&ok);
      if (!ok) throw Exception(QStringLiteral("Código de alíquota inválido: \"%1\".").arg(sTributacao));
      const TVURaDORAliquota* a = VURaDOR->AchaICMSAliquota(centesimos / 100.0, QLatin1Char(' '));
      if (!a) throw Exception(QStringLiteral("A alíquota %1 não está programada na impressora.").arg(sTributacao));
      // Epson's indices carry their type letter already ("T01", "S01").
      aliquota = fMarca.Epson ? a->Indice : sTributacao.left(1) + PreencherEsquerda(a->Indice, QStringLiteral("0"), 2);
    }
    // Surcharge wins when both amounts are positive. With neither, the item is sold with "D" and
    // an adjustment of zero.
    QString sinal = QStringLiteral("D");
    Currency ajuste;
    if (nVrAcrecimo > Currency()) {
      sinal = QStringLiteral("A");
      ajuste = nVrAcrecimo;
    } else if (nVrDesconto > Currency()) {
      ajuste = nVrDesconto;
    }
    // Both subtotals in one write of the settings once the item is sold; a
    // failed sale leaves the one before it written.
    const Currency antes = GetTotalCupom();
    Currency depois;
    try {
      VURaDOR->VendeItem(sCodigo, sDescricao, aliquota, D(nQuantidade), D(nVrUnitario), D(ajuste), sUnd,
                         QStringLiteral("$"), sinal, -1);
      depois = GetTotalCupom();
    } catch (const std::exception&) {
      // With 10.00 and 15.00 saved by the previous item, a failed sale at a subtotal of 15.00
      // leaves 15.00 and 15.00, so GetTotalLiquidoItem answers zero. The comparison avoids a
      // needless write of the settings.
      if (ConfigIni->ECF().Subtotal1() != antes) ConfigIni->ECF().SetSubtotal1(antes);
      throw;
    }
    ConfigIni->ECF().SetSubtotais(antes, depois);
  } catch (const std::exception& e) {
    // Brands that show the state get the text from Falhar, with its line breaks; for the others
    // the message follows on the same line.
    if (fMarca.ComEstado) Falhar(QStringLiteral("Erro em LancaItem: "), e);
    throw Exception(QString::fromUtf8(fMarca.Prefixo) + QStringLiteral("Erro em LancaItem: ") + MensagemDe(e));
  }
  return true;
}

bool TECFComponente::LeituraXPendente() { return false; }

bool TECFComponente::PCCancItem(const QString& sItem) {
  VURaDOR->CancelaItemVendido(sItem.trimmed().toInt());
  return true;
}

bool TECFComponente::ReducaoZPendente() { return VURaDOR->Estado() == estRequerZ; }
void TECFComponente::Conecta() { VURaDOR->Ativar(); }
void TECFComponente::Desconecta() { VURaDOR->Desativar(); }
void TECFComponente::MudaHorarioVerao() { NaoImplementado(); }

void TECFComponente::PreencheAliquotas(TQuery& dsTabela, const QString& campoCodigo, const QString& campoDescricao,
                                       const QString& campoOrdem) {
  // A table that already has rows is left alone, so rates programmed later do not appear until it
  // has been emptied.
  if (!dsTabela.IsEmpty()) return;
  try {
    static const char* const kFixas[][2] = {
        {"F1", "Substituição tributária"}, {"I1", "Isenção"}, {"N1", "Não Tributado"}};
    for (const auto& par : kFixas) {
      const QString codigo = QString::fromUtf8(par[0]);
      AcrescentarSeFalta(dsTabela, campoCodigo, codigo, false,
                         {{campoCodigo, codigo}, {campoDescricao, QString::fromUtf8(par[1])}});
    }
    VURaDOR->LerTotaisAliquota();
    const QList<TVURaDORAliquota>& aliquotas = VURaDOR->Aliquotas();
    for (int i = 0; i < aliquotas.size(); ++i) {
      // Padding to five characters keeps the code at the length LancaItem expects: 7 percent of
      // type T becomes "07,00", the description "T07,00%" and the code "T0700". Without it the
      // code would be "T700" and would not be taken as a rate.
      const QString percentual = PreencherEsquerda(C(aliquotas[i].Aliquota).ToString(2), QStringLiteral("0"), 5);
      const QString descricao = QString(aliquotas[i].Tipo) + percentual + QLatin1Char('%');
      QString codigo = descricao;
      codigo.remove(QLatin1Char('%')).remove(QLatin1Char(','));
      AcrescentarSeFalta(dsTabela, campoCodigo, codigo, true,
                         {{campoOrdem, PreencherEsquerda(QString::number(i), QStringLiteral("0"), 2)},
                          {campoDescricao, descricao},
                          {campoCodigo, codigo}});
    }
  } catch (const std::exception& e) {
    Falhar(QStringLiteral("Erro em PreencheAliquotas"), e);
  }
}

void TECFComponente::RelatorioGerencial(const QString& nome, const QStringList& texto) {
  try {
    // Closes a report that may still be open before starting this one.
    VURaDOR->FechaRelatorio();
    VURaDOR->CarregaRelatoriosGerenciais();
    const TVURaDORRelatorioGerencial* rg = VURaDOR->AchaRGDescricao(nome, false, true);
    // A report the printer does not know is programmed on the spot. The list must then be loaded
    // again and searched afresh, since the first search found nothing to point to.
    if (!rg) {
      VURaDOR->ProgramaRelatoriosGerenciais(nome, QString());
      VURaDOR->CarregaRelatoriosGerenciais();
      rg = VURaDOR->AchaRGDescricao(nome, false, true);
    }
    if (!rg) throw Exception(QStringLiteral("O relatório gerencial \"%1\" não está programado na impressora.").arg(nome));
    VURaDOR->RelatorioGerencial(texto, 1, rg->Indice.trimmed().toInt());
    VURaDOR->FechaRelatorio();
  } catch (const std::exception& e) {
    Falhar(QStringLiteral("Erro em RelatorioGerencial"), e);
  }
}

// Shared by Sangria and Suprimento, which differ in description, sign and component call. The
// receipt type is programmed when the printer's list lacks it, with "-" for money taken out and
// "+" for money put in.
void TECFComponente::MovimentoCaixa(bool sangria, Currency valor) {
  const QString descricao = sangria ? QStringLiteral("SANGRIA") : QStringLiteral("SUPRIMENTO");
  try {
    VURaDOR->CarregaComprovantesNaoFiscais();
    bool achou = false;
    // On Epson a receipt listed as "Sangria" counts as found; for the other brands the description
    // must match exactly, or a new receipt type is programmed.
    for (const TVURaDORComprovanteNaoFiscal& c : VURaDOR->ComprovantesNaoFiscais())
      if (fMarca.Epson ? c.Descricao.toUpper() == descricao : c.Descricao == descricao) achou = true;
    if (!achou)
      VURaDOR->ProgramaComprovanteNaoFiscal(descricao, sangria ? QStringLiteral("-") : QStringLiteral("+"), QString());
    if (sangria)
      VURaDOR->Sangria(D(valor), "SANGRIA DO CAIXA", descricao, QStringLiteral("DINHEIRO"), 0);
    else
      VURaDOR->Suprimento(D(valor), "SUPRIMENTO DO CAIXA", descricao, QStringLiteral("DINHEIRO"), 0);
  } catch (const std::exception& e) {
    throw Exception(QString::fromUtf8(fMarca.Prefixo) +
                    (sangria ? QStringLiteral("Erro em Sangria") : QStringLiteral("Erro em Suprimento")) +
                    MensagemDe(e));
  }
}

// Operator and payment form are ignored here and in Suprimento; the movement is registered under
// "DINHEIRO".
void TECFComponente::Sangria(Currency valor, const QString&, const QString&) { MovimentoCaixa(true, valor); }
void TECFComponente::Suprimento(Currency valor, const QString&, const QString&) { MovimentoCaixa(false, valor); }

bool TECFComponente::GetMinasLegal() { return VURaDOR->InfoRodapeCupom().MinasLegal; }
bool TECFComponente::GetCupomMania() { return VURaDOR->InfoRodapeCupom().CupomMania; }
// The setters write straight into the component's footer record, which the getters above read
// back; this class keeps no copy of its own.
void TECFComponente::SetMinasLegal(bool Ativa) { VURaDOR->InfoRodapeCupom().MinasLegal = Ativa; }
void TECFComponente::SetCupomMania(bool Ativa) { VURaDOR->InfoRodapeCupom().CupomMania = Ativa; }
