// The document operations of the fiscal printer component: coupon, non-fiscal
// receipts, management reports and linked coupons.  Every operation labels
// the log, checks its arguments, fires its events around the driver's step,
// keeps the grand total of the auxiliary file, mirrors itself on the
// paper-roll image and records itself in the daily file when one is attached.

#include "ecf/voza/VOZaAAC.h"
#include "ecf/voza/VURaDOR.h"
#include "ecf/voza/VURaDORInterno.h"
#include "voza/base/VOZaUtilNumeros.h"
#include "voza/base/VOZaUtilTexto.h"

#include <array>
#include <cmath>
#include <cstring>

using vuradorint::BoolRot;
using vuradorint::Dinheiro;
using vuradorint::NumRot;

namespace {

// Opening and closing pieces of a full-width HTML table with one row. Code that writes a row to
// the roll image puts its td cells between them.
const QString kTabela = QStringLiteral("<table width=100%><tr>");
const QString kFimTabela = QStringLiteral("</tr></table>");

// CR LF and "|" of a footer message as LF.
QByteArray MensagemEmLinhas(const QByteArray& Mensagem) {
  // CR LF is replaced first so that a pair becomes one LF. "a|b\r\nc" comes out as "a\nb\nc"; a CR
  // without an LF after it stays in the text. The argument is untouched because the replacements
  // work on the copy m.
  QByteArray m = Mensagem;
  m.replace("\r\n", "\n");
  m.replace('|', '\n');
  return m;
}

// Cuts trailing bytes up to and including the blank, so tabs, CR and LF go too. The cast to
// unsigned char matters: where char is signed, an accented ANSI byte (0x80 and above) would be
// negative, compare as less than a blank and be cut from the end of a word. Text made of blanks
// alone gives an empty array.
QByteArray AparaDireitaBytes(const QByteArray& Texto) {
  qsizetype n = Texto.size();
  while (n > 0 && static_cast<unsigned char>(Texto.at(n - 1)) <= ' ') --n;
  return Texto.left(n);
}

// Right-trimmed, without CR and LF.
QByteArray ObservacaoPagamento(const QByteArray& Observacao) {
  // Replacing with an empty array deletes the byte, so inner lines are joined without a blank
  // between them: "a\r\nb" becomes "ab". Trailing blanks are gone before that.
  QByteArray o = AparaDireitaBytes(Observacao);
  o.replace('\r', QByteArray());
  o.replace('\n', QByteArray());
  return o;
}

// Pads to at least three digits: 7 gives "007". A longer number is not cut, so 1234 stays "1234".
QString Tres(int n) { return QString::number(n).rightJustified(3, QLatin1Char('0')); }

}  // namespace

// Fills every position of the mask holding Letra with the value's characters
// (from the right when Direita), blanks when the value runs out.
namespace {

// The letter's places of the mask filled in R, which has the mask's size.
void PreencherLetraMascara(QString& r, const QString& Mascara, QChar Letra, bool Direita, const QString& Valor) {
  // Places are looked up in the mask while writing goes to r, so a letter that an earlier value
  // put into the line is not taken for a place. r needs at least the mask's length, because it is
  // written by the mask's indexes.
  QChar* d = r.data();
  const QChar* m = Mascara.constData();
  const QChar* v = Valor.constData();
  const qsizetype n = Mascara.size(), nv = Valor.size();
  if (Direita) {
    // Filling from the right puts the value's last character in the last place, and a value that
    // is too long loses its beginning. With five places, "9,50" gives " 9,50".
    qsizetype k = nv - 1;
    for (qsizetype i = n - 1; i >= 0; --i)
      if (m[i] == Letra) d[i] = k >= 0 ? v[k--] : QLatin1Char(' ');
  } else {
    // Filling from the left gives "9,50 " for the same value and five places, and a value that is
    // too long loses its end.
    qsizetype k = 0;
    for (qsizetype i = 0; i < n; ++i)
      if (m[i] == Letra) d[i] = k < nv ? v[k++] : QLatin1Char(' ');
  }
}

// FormatarValorBR of the image's item values.
QString ValorBRBobina(double Valor, const QString& Mascara) {
  // The holder is thread_local, so threads do not share it and no lock is needed here. The lambda
  // passes the formatting as work that Texto can call for when it needs the text.
  thread_local vuradorint::TUltimosTextos<QString> feitos;
  return feitos.Texto(Valor, Mascara, [&] { return FormatarValorBR(Valor, Mascara); });
}

}  // namespace

QString PreencheMascara(const QString& Linha, const QString& Mascara, QChar Letra, bool Direita, const QString& Valor) {
  // Padding makes the line at least as long as the mask, which PreencherLetraMascara relies on. A
  // longer line keeps its tail. An empty line with mask "II CC", letter C, left fill and value "7"
  // gives three blanks, "7" and one blank.
  QString r = Linha.leftJustified(Mascara.size(), QLatin1Char(' '));
  PreencherLetraMascara(r, Mascara, Letra, Direita, Valor);
  return r;
}

// ---- Attachments and the grand total ----

void TVURaDORComponente::VerificaReCarregarAAC() {
  if (fsAAC) fsAAC->VerificaReCarregarArquivo();
}

// Setting the object already attached is accepted even while the component is active; a different
// one, or null to detach, is refused until it is inactive. The auxiliary file therefore cannot
// change between the check at opening and the later updates of the grand total. SetRFD follows the
// same rule for the daily file.
void TVURaDORComponente::SetAAC(TVOZaAAC* AValue) {
  if (AValue == fsAAC) return;
  if (fsAtivo) throw EVURaDORErro(QStringLiteral("Não é possível mudar VURaDOR.AAC com o componente ativo"));
  fsAAC = AValue;
}

void TVURaDORComponente::SetRFD(IVURaDORRFD* AValue) {
  if (AValue == fsRFD) return;
  if (fsAtivo) throw EVURaDORErro(QStringLiteral("Não é possível mudar VURaDOR.RFD com o componente ativo"));
  fsRFD = AValue;
}

// Throws when the auxiliary file does not know the printer or holds a different grand total.
// Callers run it before the driver opens anything, so a refusal leaves no document half started.
// Without an auxiliary file there is nothing to check and it returns at once.
void TVURaDORComponente::DoVerificaValorGT() {
  if (!fsAAC) return;
  // The serial number is asked of the printer when the cache is empty. Operations that must
  // identify the connected printer afresh clear the cache before calling.
  if (fsNumSerieCache.isEmpty()) fsNumSerieCache = NumSerie();
  int r;
  // In the mode that checks the serial number alone, the grand total is not read from the printer
  // at all. Both lookups report an unknown serial number as -1, which is why one test below serves
  // them; -2 is tested for a total that differs, and other results let the operation go on.
  if (VerificarApenasNumeroSerieNoAAC) {
    r = fsAAC->AchaIndiceECF(fsNumSerieCache);
  } else {
    double gt = GrandeTotal();
    r = fsAAC->VerificarGTECF(fsNumSerieCache, gt);
  }
  if (r == -1)
    throw EVOZaAAC_NumSerieNaoEncontrado(TextoNativo(
        QStringLiteral("ECF de Número de série %1 não encontrado no Arquivo Auxiliar Criptografado.").arg(fsNumSerieCache)));
  if (r == -2) throw EVOZaAAC_ValorGTInvalido(TextoNativo(QStringLiteral("Divergência no Valor do Grande Total.")));
}

// Copies the printer's grand total to the auxiliary file after an operation that may have raised
// it. It does nothing without a file or when the file is used for serial numbers alone.
void TVURaDORComponente::DoAtualizarValorGT() {
  if (!fsAAC || VerificarApenasNumeroSerieNoAAC) return;
  // Running out of paper while the serial number or total is read is swallowed: the driver's step
  // has already been done, and an error here would report it as failed. The file then keeps its
  // former total until a later update. Other exceptions still reach the caller.
  try {
    if (fsNumSerieCache.isEmpty()) fsNumSerieCache = NumSerie();
    fsAAC->AtualizarValorGT(fsNumSerieCache, GrandeTotal());
  } catch (const EVURaDORSemPapel&) {
  }
}

// The name is stored and the pending flag cleared after the driver has accepted the operator. If
// the driver throws, the flag stays set, and AbreCupom tries again at the next coupon.
void TVURaDORComponente::IdentificaOperador(const QString& Nome) {
  Rotulo(QStringLiteral("IdentificaOperador(") + Nome + QStringLiteral(")"));
  fsECF->IdentificaOperador(Nome);
  fsECF->Operador = Nome;
  fsIdentificarOperador = false;
}

void TVURaDORComponente::IdentificaPAF(const QString& NomeVersao, const QString& MD5) {
  Rotulo(QStringLiteral("IdentificaPAF(") + NomeVersao + QStringLiteral(" , ") + MD5 + QStringLiteral(")"));
  QString texto;
  // A prefix already present, in whatever case, is cut off and put back in capitals, so it is not
  // doubled: "md-5:AB12" and "AB12" both give "MD-5:AB12". A blank MD5 leaves the text empty. The
  // prefix is five characters long, hence mid(5).
  if (!MD5.trimmed().isEmpty()) {
    QString resto = MD5;
    if (MD5.toUpper().startsWith(QLatin1String("MD-5:"))) resto = MD5.mid(5);
    texto = QStringLiteral("MD-5:") + resto;
  }
  TVURaDORInfoRodapeCupom& rodape = fsECF->InfoRodapeCupom();
  try {
    // With the legal note switched on, the driver is called with both texts empty and its failure
    // is ignored, and the MD5 goes into the footer data instead. FechaCupom and the cancelling
    // operations clear that footer data afterwards.
    if (rodape.NotaLegalDF.Imprimir) {
      try {
        fsECF->IdentificaPAF(QString(), QString());
      } catch (const std::exception&) {
      }
      rodape.SetMD5(MD5);
    } else {
      fsECF->IdentificaPAF(NomeVersao, texto);
    }
  } catch (const std::exception&) {
    // A printer that cannot keep the identification gets it in every footer.
    rodape.SetMD5(MD5);
  }
}

QByteArray TVURaDORComponente::RetornaInfoECF(const QString& Registrador) {
  Rotulo(QStringLiteral("RetornaInfoECF(") + Registrador + QStringLiteral(")"));
  return fsECF->RetornaInfoECF(Registrador);
}

bool TVURaDORComponente::DecodificaTexto(QChar Operacao, const QString& Texto, QString& Resposta) {
  Rotulo(QStringLiteral("DecodificaTexto"));
  return fsECF->DecodificaTexto(Operacao, Texto, Resposta);
}

bool TVURaDORComponente::AcharECF(bool ProcuraModelo, bool ProcuraPorta, int ATimeOut) {
  // The flag blocks a nested search, for example one started from a handler while this one is
  // running. With neither model nor port requested there is nothing to look for, and the state is
  // left alone.
  if (fsProcurandoECF || (!ProcuraModelo && !ProcuraPorta)) return false;
  if (ProcuraPorta) SetPorta(QStringLiteral("procurar"));
  fsECF->GravaLog(QStringLiteral("AcharECF: ") + (ProcuraModelo ? QStringLiteral(" ProcuraModelo") : QString()) +
                  (ProcuraPorta ? QStringLiteral(" ProcuraPorta") : QString()));
  fsProcurandoECF = true;
  bool achou = false;
  // The destructor ends the search on normal return and on an exception from AcharPorta alike. The
  // component is left inactive even after a hit, so the caller has to activate it. A failed model
  // search goes back to ecfNenhum, while a search for the port alone keeps the model. Each step
  // has its own try because an exception leaving a destructor ends the program.
  struct Final {
    TVURaDORComponente* c;
    bool& achou;
    bool modelo;
    ~Final() {
      c->fsProcurandoECF = false;
      try {
        c->Desativar();
      } catch (...) {
      }
      if (!achou && modelo) {
        try {
          c->SetModelo(ecfNenhum);
        } catch (...) {
        }
      }
    }
  } final{this, achou, ProcuraModelo};
  if (ProcuraModelo) {
    // Models are tried in the order of the enumeration, both ends included. Clearing
    // fsProcurandoECF elsewhere stops the loop before the next model. An exception counts as "not
    // this model", and the first hit ends the loop with that model still selected.
    for (int m = ecfBematech; m <= ecfECFVirtual && fsProcurandoECF && !achou; ++m) {
      try {
        SetModelo(TVURaDORModelo(m));
        achou = AcharPorta(ATimeOut);
      } catch (const std::exception&) {
      }
    }
  } else {
    achou = AcharPorta(ATimeOut);
  }
  return achou;
}

// ---- Coupon ----

void TVURaDORComponente::AbreCupom(const QString& CPF_CNPJ, const QString& Nome, const QString& Endereco,
                                   bool ModoPreVenda) {
  Rotulo(QStringLiteral("AbreCupom( ") + CPF_CNPJ + QStringLiteral(", ") + Nome + QStringLiteral(", ") + Endereco +
         QStringLiteral(" )"));
  if (RFDEmUso()) fsRFD->VerificaParametros();
  // Emptying the cache makes DoVerificaValorGT read the serial number from the printer now
  // connected, so the check is not made against a number remembered from an earlier one.
  fsNumSerieCache.clear();
  DoVerificaValorGT();
  if (OnAntesAbreCupom) OnAntesAbreCupom(CPF_CNPJ, Nome, Endereco);
  if (!CPF_CNPJ.trimmed().isEmpty()) IdentificaConsumidor(CPF_CNPJ, Nome, Endereco);
  // A pending operator is sent just before the coupon opens. A failure is ignored so that the sale
  // can start, and since IdentificaOperador clears the flag after success, the name is sent again
  // with the next coupon.
  if (fsIdentificarOperador) {
    try {
      IdentificaOperador(fsECF->Operador);
    } catch (const std::exception&) {
    }
  }
  // Set before the driver's step so that the driver finds it while opening. SubtotalizaCupom turns
  // it off again.
  fsECF->ModoPreVenda = ModoPreVenda;
  Guardado(OnErrorAbreCupom, [this] { fsECF->AbreCupom(); });
  if (BobinaEmUso()) {
    fsMemoOperacao = QStringLiteral("abrecupom");
    BobinaIniciaDocumento();
    // The label and document number are cut together to the width of the roll before the line end
    // and the rule are added, so the markup itself is not cut.
    if (!CPF_CNPJ.trimmed().isEmpty())
      BobinaEscreve((QStringLiteral("CPF/CNPJ Consumidor: ") + CPF_CNPJ).left(fsMemoColunas) + QStringLiteral("\r\n<hr>"));
    BobinaTitulo(fsModelo == ecfNaoFiscal ? QStringLiteral("CUPOM NAO FISCAL") : QStringLiteral("CUPOM FISCAL"));
    BobinaEscreve(fsMemoCabItens);
  }
  if (RFDEmUso()) fsRFD->AbreCupom();
  if (OnDepoisAbreCupom) OnDepoisAbreCupom(CPF_CNPJ, Nome, Endereco);
}

// Opens a passenger ticket as a kind of coupon. It shares the coupon's error and after events, and
// there the passenger's RG, name and address take the places of the consumer's document, name and
// address. The before event is its own and receives the whole journey.
void TVURaDORComponente::AbreBilhetePassagem(const QString& Origem, const QString& Destino, const QString& Linha,
                                             const QString& Agencia, const QDateTime& DataHora,
                                             const QString& Poltrona, const QString& Plataforma,
                                             TVURaDORTipoBilhete Tipo, const QString& UFDestino,
                                             const QString& PassageiroRG, const QString& PassageiroNome,
                                             const QString& PassageiroEnd) {
  Rotulo(QStringLiteral("AbreBilhetePassagem( ") +
         QStringList{Origem, Destino, Linha, Agencia, FormatarDataHora(DataHora), Poltrona, Plataforma,
                     QString::number(int(Tipo)), UFDestino, PassageiroRG, PassageiroNome, PassageiroEnd}
             .join(QStringLiteral(", ")) +
         QStringLiteral(" )"));
  fsNumSerieCache.clear();
  DoVerificaValorGT();
  if (OnAntesAbreBilhetePassagem)
    OnAntesAbreBilhetePassagem(Origem, Destino, Linha, Agencia, DataHora, Poltrona, Plataforma, Tipo, UFDestino,
                               PassageiroRG, PassageiroNome, PassageiroEnd);
  Guardado(OnErrorAbreCupom, [&] {
    fsECF->AbreBilhetePassagem(Origem, Destino, Linha, Agencia, DataHora, Poltrona, Plataforma, Tipo, UFDestino,
                               PassageiroRG, PassageiroNome, PassageiroEnd);
  });
  if (BobinaEmUso()) {
    fsMemoOperacao = QStringLiteral("abrebilhetepassagem");
    BobinaIniciaDocumento();
    BobinaTitulo(fsModelo == ecfNaoFiscal ? QStringLiteral("CUPOM NAO FISCAL") : QStringLiteral("CUPOM FISCAL"));
    BobinaEscreve(fsMemoCabItens);
  }
  if (RFDEmUso()) fsRFD->AbreCupom();
  if (OnDepoisAbreCupom) OnDepoisAbreCupom(PassageiroRG, PassageiroNome, PassageiroEnd);
}

// Name and address are converted to the printer's code page and kept as text holding those bytes;
// the document number is passed as given. FechaCupom picks the data up again, and it lasts until
// the coupon is closed or cancelled.
void TVURaDORComponente::IdentificaConsumidor(const QString& CPF_CNPJ, const QString& Nome, const QString& Endereco) {
  fsECF->Consumidor().AtribuiConsumidor(CPF_CNPJ, AnsiParaTexto(CodificarPaginaDeCodigoECF(Nome)),
                                        AnsiParaTexto(CodificarPaginaDeCodigoECF(Endereco)));
}

void TVURaDORComponente::LegendaInmetroProximoItem() {
  Rotulo(QStringLiteral("LegendaInmetroProximoItem"));
  fsECF->LegendaInmetroProximoItem();
}

// The first half of a sale, shared by VendeItem and VendeItemEx: it fills in defaults, rounds,
// logs, checks, finds the rate and fires the before event. The log comes before the checks, so a
// refused call still leaves its values there. The result goes to the driver and then to
// ConcluiVendaItem.
TVURaDORComponente::TItemVenda TVURaDORComponente::PreparaVendaItem(
    const QString& Codigo, const QString& Descricao, const QString& AliquotaICMS, double Qtd, double ValorUnitario,
    double ValorDescontoAcrescimo, const QString& Unidade, const QString& TipoDescontoAcrescimo,
    const QString& DescontoAcrescimo, int CodDepartamento) {
  TItemVenda i;
  i.Codigo = Codigo;
  i.Descricao = Descricao;
  i.Aliquota = AliquotaICMS.trimmed().toUpper();
  i.DescAcres = DescontoAcrescimo.trimmed().toUpper();
  // Empty arguments fall back to a discount ("D"), a percentage ("%") and the unit "UN". These
  // defaults also keep both texts from being empty, and the at(0) tests here and in
  // ConcluiVendaItem depend on that.
  if (i.DescAcres.isEmpty()) i.DescAcres = QStringLiteral("D");
  i.Tipo = TipoDescontoAcrescimo.isEmpty() ? QStringLiteral("%") : TipoDescontoAcrescimo;
  i.Unidade = Unidade.trimmed().isEmpty() ? QStringLiteral("UN") : Unidade;
  // Rounding to the printer's decimals comes before the tests for zero. With three decimals, a
  // quantity of 0.0004 becomes 0 and is refused instead of reaching the printer as an empty sale.
  i.Qtd = ArredondarABNT(Qtd, DecimaisQtd());
  i.ValorUnitario = ArredondarABNT(ValorUnitario, DecimaisPreco());
  i.ValorDA = ValorDescontoAcrescimo;
  {
    const QLatin1StringView sep(" , ");
    Rotulo(QLatin1StringView("VendeItem( ") + i.Codigo + sep + i.Descricao + sep + i.Aliquota + sep + NumRot(i.Qtd) +
           sep + NumRot(i.ValorUnitario) + sep + NumRot(i.ValorDA) + sep + i.Unidade + sep + i.Tipo + sep +
           i.DescAcres + sep + QString::number(CodDepartamento) + QLatin1StringView(" )"));
  }
  VerificaReCarregarAAC();
  if (i.Qtd <= 0) throw EVURaDORCMDInvalido(TextoNativo(QStringLiteral("Quantidade deve ser superior a 0.")));
  if (i.ValorUnitario <= 0) throw EVURaDORCMDInvalido(TextoNativo(QStringLiteral("Valor Unitario deve ser superior a 0.")));
  if (i.ValorDA < 0) throw EVURaDORCMDInvalido(TextoNativo(QStringLiteral("ValorDescontoAcrescimo deve ser positivo")));
  if (i.Aliquota.isEmpty()) throw EVURaDORCMDInvalido(TextoNativo(QStringLiteral("Aliquota de ICMS não pode ser vazia.")));
  if (i.DescAcres.at(0) != QLatin1Char('A') && i.DescAcres.at(0) != QLatin1Char('D'))
    throw EVURaDORCMDInvalido(
        TextoNativo(QStringLiteral("DescontoAcrescimo deve ser \"A\"-Acrescimo, ou \"D\"-Desconto")));
  if (i.Tipo.at(0) != QLatin1Char('%') && i.Tipo.at(0) != QLatin1Char('$'))
    throw EVURaDORCMDInvalido(
        TextoNativo(QStringLiteral("TipoDescontoAcrescimo deve ser \"%\"-Porcentagem, ou \"$\"-Valor")));
  // The search works on a copy, so two forms of the rate travel together. AliquotaECF goes to the
  // driver and the before event; Aliquota keeps the caller's form for the roll image, the after
  // event and the daily file.
  i.AliquotaECF = i.Aliquota;
  AchaICMSAliquota(i.AliquotaECF);
  // Needed when the driver asks for it and the printer truncates: the quantity may be raised
  // slightly so that the truncated total equals the rounded one. The changed quantity is the one
  // sold, shown and recorded from here on.
  if (fsECF->ArredondaPorQtd && !Arredonda()) ArredondarPorQtd(i.Qtd, i.ValorUnitario, -2);
  if (OnAntesVendeItem)
    OnAntesVendeItem(i.Codigo, i.Descricao, i.AliquotaECF, i.Qtd, i.ValorUnitario, i.ValorDA, i.Unidade, i.Tipo,
                     i.DescAcres);
  return i;
}

void TVURaDORComponente::VendeItem(const QString& Codigo, const QString& Descricao, const QString& AliquotaICMS,
                                   double Qtd, double ValorUnitario, double ValorDescontoAcrescimo,
                                   const QString& Unidade, const QString& TipoDescontoAcrescimo,
                                   const QString& DescontoAcrescimo, int CodDepartamento) {
  TItemVenda i = PreparaVendaItem(Codigo, Descricao, AliquotaICMS, Qtd, ValorUnitario, ValorDescontoAcrescimo, Unidade,
                                  TipoDescontoAcrescimo, DescontoAcrescimo, CodDepartamento);
  // The description is converted to the printer's code page for this call alone. i.Descricao keeps
  // the plain text, which ConcluiVendaItem needs for the image, the event and the daily file.
  Guardado(OnErrorVendeItem, [&] {
    fsECF->VendeItem(i.Codigo, AnsiParaTexto(CodificarPaginaDeCodigoECF(i.Descricao)), i.AliquotaECF, i.Qtd,
                     i.ValorUnitario, i.ValorDA, i.Unidade, i.Tipo, i.DescAcres, CodDepartamento);
  });
  ConcluiVendaItem(i);
}

void TVURaDORComponente::VendeItemEx(const QString& Codigo, const QString& Descricao, const QString& AliquotaICMS,
                                     double Qtd, double ValorUnitario, double ValorDescontoAcrescimo,
                                     const QString& Unidade, const QString& TipoDescontoAcrescimo,
                                     const QString& DescontoAcrescimo, int CodDepartamento,
                                     const TVURaDORDadosItemEx& Dados) {
  TItemVenda i = PreparaVendaItem(Codigo, Descricao, AliquotaICMS, Qtd, ValorUnitario, ValorDescontoAcrescimo, Unidade,
                                  TipoDescontoAcrescimo, DescontoAcrescimo, CodDepartamento);
  // Works on a copy so the caller's data stays as it was. Zero decimals stands for "as the printer
  // does", so zero itself cannot be requested this way. A rounding flag other than capital A or T,
  // a small "a" included, is replaced by what the printer does.
  TVURaDORDadosItemEx d = Dados;
  if (d.CasasDecimaisQtde == 0) d.CasasDecimaisQtde = DecimaisQtd();
  if (d.CasasDecimaisValor == 0) d.CasasDecimaisValor = DecimaisPreco();
  if (d.ArredondaTrunca != QLatin1Char('A') && d.ArredondaTrunca != QLatin1Char('T'))
    d.ArredondaTrunca = Arredonda() ? QLatin1Char('A') : QLatin1Char('T');
  Guardado(OnErrorVendeItem, [&] {
    fsECF->VendeItemEx(i.Codigo, AnsiParaTexto(CodificarPaginaDeCodigoECF(i.Descricao)), i.AliquotaECF, i.Qtd,
                       i.ValorUnitario, i.ValorDA, i.Unidade, i.Tipo, i.DescAcres, CodDepartamento, d);
  });
  ConcluiVendaItem(i);
}

// The second half of a sale, run after the driver's step: grand total, roll image, after event,
// daily file. It repeats the calculation of the item's total for the image and does not ask the
// printer for it.
void TVURaDORComponente::ConcluiVendaItem(TItemVenda& I) {
  DoAtualizarValorGT();
  if (BobinaEmUso()) {
    fsMemoOperacao = QStringLiteral("vendeitem");
    ++fsMemoItens;
    const bool arredonda = Arredonda();
    // A whole quantity is shown without decimals and a fractional one with three: 2 uses the first
    // format, 0.35 the second.
    const QString qtd = ValorBRBobina(I.Qtd, I.Qtd != std::floor(I.Qtd) ? QStringLiteral("###0.000")
                                                                         : QStringLiteral("#######0"));
    // A unit price that changes when rounded to cents needs its third decimal: 1.259 is shown with
    // three places, 1.25 with two.
    const bool tresCasas = ArredondarABNT(I.ValorUnitario, 2) != I.ValorUnitario;
    const QString unitario = ValorBRBobina(I.ValorUnitario, tresCasas ? QStringLiteral("##,##0.000")
                                                                       : QStringLiteral("###,##0.00"));
    // Follows the printer's own way with fractions of a cent, so image and paper agree. 3 x 1.259
    // = 3.777 gives 3.78 on a rounding printer and 3.77 on a truncating one.
    double total = arredonda ? ArredondarABNT(I.Qtd * I.ValorUnitario, 2)
                             : double(TruncarFixo(I.Qtd * I.ValorUnitario * 100)) / 100;
    const QString& m = fsMemoMascItens;
    // Each letter of the mask filled in the one copy.
    QString linha = m;
    // The line needs its own characters, since the fills below write into it while reading the
    // places from m. Characters of the mask that are not among the eight letters, such as the "x"
    // between unit and price, stay in the line as they are.
    linha.detach();
    PreencherLetraMascara(linha, m, QLatin1Char('I'), false, Tres(fsMemoItens));
    PreencherLetraMascara(linha, m, QLatin1Char('C'), false, I.Codigo);
    PreencherLetraMascara(linha, m, QLatin1Char('D'), false, I.Descricao);
    PreencherLetraMascara(linha, m, QLatin1Char('Q'), true, qtd);
    PreencherLetraMascara(linha, m, QLatin1Char('U'), false, I.Unidade);
    PreencherLetraMascara(linha, m, QLatin1Char('V'), false, unitario);
    PreencherLetraMascara(linha, m, QLatin1Char('A'), false, I.Aliquota);
    PreencherLetraMascara(linha, m, QLatin1Char('T'), true, ValorBRBobina(total, QStringLiteral("###,##0.00")));
    QString texto;
    // A width of at least 1 keeps the loop below moving; with a width of 0 the position would not
    // advance and the loop would not end.
    const int colunas = qMax(1, fsMemoColunas);
    // Room for the line plus a two-character line end for each piece. 100 characters at 48 columns
    // make 100 / 48 + 1 = 3 pieces: 48, 48 and 4.
    texto.reserve(linha.size() + (linha.size() / colunas + 1) * 2);
    for (int p = 0; p < linha.size(); p += colunas) {
      texto += QStringView(linha).sliced(p, qMin<qsizetype>(colunas, linha.size() - p));
      texto += kCRLF;
    }
    BobinaEscreve(texto);
    // Second line of the image for an item with a discount or surcharge. Percentage and amount are
    // first worked out as a discount, hence negative, and change sign for a surcharge.
    if (I.ValorDA > 0) {
      double perc, valor;
      if (I.Tipo.at(0) == QLatin1Char('%')) {
        perc = -I.ValorDA;
        // Rounding or truncating follows the same choice as the total. 5% of 9.99 is 0.4995: the
        // rounding branch gives 0.50, the other truncates 49.95 to 49 and gives 0.49. Multiplying
        // by the percentage without dividing by 100 already yields cents.
        valor = arredonda ? -ArredondarABNT(total * I.ValorDA / 100, 2) : -double(TruncarFixo(total * I.ValorDA)) / 100;
      } else {
        // An amount is turned into its percentage of the item for display: 2.00 on an item of
        // 20.00 shows as 10%, and the new total is 18.00.
        perc = -ArredondarABNT(I.ValorDA / total * 100, 2);
        valor = -I.ValorDA;
      }
      QString rotulo = QStringLiteral("DESCONTO");
      if (I.DescAcres != QLatin1String("D")) {
        perc = -perc;
        valor = -valor;
        rotulo = QStringLiteral("ACRESCIMO");
      }
      total = ArredondarABNT(total + valor, 2);
      BobinaEscreve(kTabela + QStringLiteral("<td align=left>") + rotulo + QLatin1Char(' ') +
                    FormatarValorBR(perc, QStringLiteral("#0.00")) + QStringLiteral("%</td><td align=center>") +
                    FormatarValorBR(valor, QStringLiteral("##,##0.00")) + QStringLiteral("</td><td align=right>") +
                    FormatarValorBR(total, QStringLiteral("###,##0.00")) + QStringLiteral("</td></tr></table>"));
    }
  }
  if (OnDepoisVendeItem)
    OnDepoisVendeItem(I.Codigo, I.Descricao, I.Aliquota, I.Qtd, I.ValorUnitario, I.ValorDA, I.Unidade, I.Tipo,
                      I.DescAcres);
  if (RFDEmUso()) {
    QString codigo;
    const QChar c = I.Aliquota.isEmpty() ? QChar() : I.Aliquota.at(0);
    if (c == QLatin1Char('F') || c == QLatin1Char('I') || c == QLatin1Char('N')) {
      codigo = QString(c) + QLatin1Char('1');
    } else {
      // AchaICMSAliquota takes its text by non-const reference, so it is given a copy and
      // I.Aliquota stays unchanged.
      QString a = I.Aliquota;
      if (const TVURaDORAliquota* al = AchaICMSAliquota(a))
        codigo = QString::number(al->Sequencia).rightJustified(2, QLatin1Char('0')) + al->Tipo +
                 QString::number(qRound64(ArredondarABNT(al->Aliquota * 100, 0))).rightJustified(4, QLatin1Char('0'));
    }
    // The daily file receives an amount of money with a sign, not a percentage: 10% off 2 x 5.00
    // is recorded as -1.00, a surcharge of the same size as 1.00. The amount is rounded here
    // whatever the printer does with item totals.
    double valorDA = I.ValorDA;
    if (I.Tipo.at(0) == QLatin1Char('%'))
      valorDA = ArredondarABNT(ArredondarABNT(I.Qtd * I.ValorUnitario, 2) * I.ValorDA / 100, 2);
    if (I.DescAcres == QLatin1String("D")) valorDA = -valorDA;
    fsRFD->VendeItem(I.Codigo, I.Descricao, I.Qtd, I.ValorUnitario, I.Unidade, valorDA, codigo);
  }
}

// Raises the quantity by the smallest step the printer accepts until the truncated total reaches
// the rounded one. Precisao is the number of decimals made negative: -2 gives a factor of 100, so
// totals are compared in cents. 0.335 x 1.99 = 0.66665 should be 67 cents but truncates to 66;
// 0.336 still gives 66, 0.337 gives 67, and the loop stops there.
void TVURaDORComponente::ArredondarPorQtd(double& Qtd, double ValorUnitario, int Precisao) {
  const double fator = std::pow(10.0, -Precisao);
  const int casas = DecimaisQtd();
  const double passo = 1 / std::pow(10.0, casas);
  const std::int64_t alvo = std::llround(Qtd * ValorUnitario * fator);
  std::int64_t atual = TruncarFixo(Qtd * ValorUnitario * fator);
  while (atual < alvo) {
    Qtd = ArredondarABNT(Qtd + passo, casas);
    atual = TruncarFixo(Qtd * ValorUnitario * fator);
    // With a high price one step can jump past the target, and it is then undone. 0.333 x 50.99 =
    // 16.97967 aims at 1698 cents; 0.334 already gives 1703, so the quantity returns to 0.333 and
    // the total stays a cent lower.
    if (atual > alvo) {
      Qtd = ArredondarABNT(Qtd - passo, casas);
      break;
    }
  }
}

// Predicts an item's total without selling it. The flag A forces rounding and T truncation, in
// either case of the letter; another flag leaves the choice to the printer and the driver. AQtd is
// passed by value, so an adjustment by ArredondarPorQtd does not reach the caller.
double TVURaDORComponente::CalculaTotalItem(double AValorUnitario, double AQtd, int ADecimais, QChar FlagAT) {
  const QChar f = FlagAT.toUpper();
  bool arredondar;
  if (f == QLatin1Char('A')) arredondar = true;
  else if (f == QLatin1Char('T')) arredondar = false;
  else arredondar = Arredonda() || fsECF->ArredondaItemMFD;
  if (arredondar) return ArredondarABNT(AValorUnitario * AQtd, ADecimais, 0.00001);
  if (fsECF->ArredondaPorQtd) ArredondarPorQtd(AQtd, AValorUnitario, -ADecimais);
  const double fator = std::pow(10.0, ADecimais);
  return double(TruncarFixo(AValorUnitario * AQtd * fator)) / fator;
}

void TVURaDORComponente::DescontoAcrescimoItemAnterior(double ValorDescontoAcrescimo, const QString& DescontoAcrescimo,
                                                       const QString& TipoDescontoAcrescimo, int NumItem) {
  // Empty texts become "D" and "%" before the checks, so at(0) below has a character to read.
  // Unlike in a sale, an amount of zero is refused here, because without an amount this operation
  // has nothing to do.
  const QString da = DescontoAcrescimo.isEmpty() ? QStringLiteral("D") : DescontoAcrescimo.toUpper();
  const QString tipo = TipoDescontoAcrescimo.isEmpty() ? QStringLiteral("%") : TipoDescontoAcrescimo;
  Rotulo(QStringLiteral("DescontoAcrescimoItemAnterior( ") + NumRot(ValorDescontoAcrescimo) + QStringLiteral(" , ") +
         da + QStringLiteral(" , ") + tipo + QStringLiteral(" , ") + QString::number(NumItem) + QStringLiteral(" )"));
  VerificaReCarregarAAC();
  if (ValorDescontoAcrescimo <= 0)
    throw EVURaDORCMDInvalido(TextoNativo(QStringLiteral("ValorDescontoAcrescimo deve ser positivo")));
  if (da.at(0) != QLatin1Char('A') && da.at(0) != QLatin1Char('D'))
    throw EVURaDORCMDInvalido(
        TextoNativo(QStringLiteral("DescontoAcrescimo deve ser \"A\"-Acrescimo, ou \"D\"-Desconto")));
  if (tipo.at(0) != QLatin1Char('%') && tipo.at(0) != QLatin1Char('$'))
    throw EVURaDORCMDInvalido(
        TextoNativo(QStringLiteral("TipoDescontoAcrescimo deve ser \"%\"-Porcentagem, ou \"$\"-Valor")));
  fsECF->DescontoAcrescimoItemAnterior(ValorDescontoAcrescimo, da, tipo, NumItem);
  // The file's grand total is refreshed after a surcharge and left alone after a "D" discount.
  if (da != QLatin1String("D")) DoAtualizarValorGT();
  if (BobinaEmUso()) {
    fsMemoOperacao = QStringLiteral("descontoacrescimoitemanterior");
    BobinaEscreve((da == QLatin1String("D") ? QStringLiteral("DESCONTO") : QStringLiteral("ACRESCIMO")) +
                  QLatin1Char(' ') + FormatarValorBR(ValorDescontoAcrescimo, QStringLiteral("##,##0.00")));
  }
}

void TVURaDORComponente::CancelaDescontoAcrescimoItem(int NumItem, QChar TipoAcrescimoDesconto) {
  Rotulo(QStringLiteral("CancelaDescontoAcrescimoItem"));
  VerificaReCarregarAAC();
  fsECF->CancelaDescontoAcrescimoItem(NumItem, TipoAcrescimoDesconto);
}

void TVURaDORComponente::CancelaDescontoAcrescimoSubTotal(QChar TipoAcrescimoDesconto) {
  Rotulo(QStringLiteral("CancelaDescontoAcrescimoSubTotal"));
  VerificaReCarregarAAC();
  fsECF->CancelaDescontoAcrescimoSubTotal(TipoAcrescimoDesconto);
}

void TVURaDORComponente::CancelaItemVendido(int NumItem) {
  Rotulo(QStringLiteral("CancelaItemVendido( %1 )").arg(NumItem));
  VerificaReCarregarAAC();
  if (OnAntesCancelaItemVendido) OnAntesCancelaItemVendido(NumItem);
  Guardado(OnErrorCancelaItemVendido, [&] { fsECF->CancelaItemVendido(NumItem); });
  if (BobinaEmUso()) {
    fsMemoOperacao = QStringLiteral("cancelaitemvendido");
    BobinaEscreve(QStringLiteral("<b>CANCELADO ITEM:</b> ") + Tres(NumItem));
  }
  if (RFDEmUso()) fsRFD->CancelaItemVendido(NumItem);
  if (OnDepoisCancelaItemVendido) OnDepoisCancelaItemVendido(NumItem);
}

void TVURaDORComponente::CancelaItemVendidoParcial(int NumItem, double Quantidade) {
  Rotulo(QStringLiteral("CancelaItemVendidoParcial"));
  VerificaReCarregarAAC();
  fsECF->CancelaItemVendidoParcial(NumItem, Quantidade);
  if (BobinaEmUso()) {
    fsMemoOperacao = QStringLiteral("cancelaitemvendidoparcial");
    BobinaEscreve(QStringLiteral("<b>CANC PARCIAL DE ITEM:</b> ") + Tres(NumItem));
  }
}

void TVURaDORComponente::SubtotalizaCupom(double DescontoAcrescimo, const QByteArray& MensagemRodape) {
  const double valor = Dinheiro(DescontoAcrescimo);
  // Kept for the closing operation: FechaCupom uses this message when it is called without one of
  // its own.
  fsMensagemRodape = MensagemEmLinhas(MensagemRodape);
  Rotulo(QStringLiteral("SubtotalizaCupom( ") + NumRot(valor) + QStringLiteral(" , ") + AnsiParaTexto(MensagemRodape) +
         QStringLiteral(" )"));
  double subTotal = 0;
  // Read before the driver's step, because afterwards the printer's subtotal may already contain
  // the adjustment. 50.00 with a discount of -5.00 gives 45.00. Without a roll image the printer
  // is not asked.
  if (BobinaEmUso()) subTotal = valor + Subtotal();
  VerificaReCarregarAAC();
  fsECF->ModoPreVenda = false;
  if (OnAntesSubtotalizaCupom) OnAntesSubtotalizaCupom(valor, MensagemRodape);
  Guardado(OnErrorSubtotalizaCupom, [&] { fsECF->SubtotalizaCupom(valor, fsMensagemRodape); });
  // A positive adjustment is a surcharge and refreshes the auxiliary file; a discount or zero does
  // not.
  if (valor > 0) DoAtualizarValorGT();
  if (BobinaEmUso()) {
    // Stored after the driver's step, so a subtotal that throws leaves the former value in place
    // for the image.
    fsSubTotalPagto = subTotal;
    BobinaSubtotal(valor);
  }
  if (RFDEmUso()) fsRFD->SubTotalizaCupom(valor);
  if (OnDepoisSubtotalizaCupom) OnDepoisSubtotalizaCupom(valor, fsMensagemRodape);
}

// Checks a payment method before anything goes to the printer: the code must be in the printer's
// list and, when a linked coupon is wanted, must allow one. The description is copied out, so
// callers can use it after the driver's step without keeping a pointer into the list.
void TVURaDORComponente::VerificaFormaPagamento(const QString& Codigo, bool ImprimeVinculado, QString& Descricao) {
  const TVURaDORFormaPagamento* f = AchaFPGIndice(Codigo);
  if (!f) throw EVURaDORErro(TextoNativo(QStringLiteral("Forma de Pagamento: %1 inválida").arg(Codigo)));
  if (ImprimeVinculado && !f->PermiteVinculado)
    throw EVURaDORErro(
        TextoNativo(QStringLiteral("Forma de Pagamento: %1 \nnão permite Cupom Vinculado").arg(Codigo)));
  Descricao = f->Descricao;
}

void TVURaDORComponente::EfetuaPagamento(const QString& CodFormaPagto, double Valor, const QByteArray& Observacao,
                                         bool ImprimeVinculado, int CodMeioPagamento) {
  const QString codigo = CodFormaPagto.trimmed();
  const QByteArray obs = ObservacaoPagamento(Observacao);
  const double valor = Dinheiro(Valor);
  Rotulo(QStringLiteral("EfetuaPagamento( ") + codigo + QStringLiteral(" , ") + NumRot(valor) + QStringLiteral(" , ") +
         AnsiParaTexto(obs) + QStringLiteral(", ") + BoolRot(ImprimeVinculado) + QStringLiteral(", ") +
         QString::number(CodMeioPagamento) + QStringLiteral(" )"));
  // The sum paid is read before this payment is registered, and the new amount is added: 30.00
  // paid plus 20.00 gives 50.00. Read afterwards, it could already contain the payment and count
  // it twice. It reaches fsTotalPago once the driver's step is through.
  double pago = 0;
  if (BobinaEmUso()) pago = valor + TotalPago();
  VerificaReCarregarAAC();
  QString descricao;
  VerificaFormaPagamento(codigo, ImprimeVinculado, descricao);
  if (OnAntesEfetuaPagamento) OnAntesEfetuaPagamento(codigo, valor, obs, ImprimeVinculado);
  Guardado(OnErrorEfetuaPagamento,
           [&] { fsECF->EfetuaPagamento(codigo, valor, obs, ImprimeVinculado, CodMeioPagamento); });
  if (BobinaEmUso()) {
    fsTotalPago = pago;
    BobinaPagamento(descricao, obs, valor);
  }
  // The daily file receives the description of the payment method, not the printer's code for it.
  if (RFDEmUso()) fsRFD->EfetuaPagamento(descricao, valor);
  if (OnDepoisEfetuaPagamento) OnDepoisEfetuaPagamento(codigo, valor, obs, ImprimeVinculado);
}

void TVURaDORComponente::EstornaPagamento(const QString& CodFormaPagtoEstornar, const QString& CodFormaPagtoEfetivar,
                                          double Valor, const QByteArray& Observacao) {
  const QString estornar = CodFormaPagtoEstornar.trimmed();
  const QByteArray obs = ObservacaoPagamento(Observacao);
  const double valor = Dinheiro(Valor);
  Rotulo(QStringLiteral("EstornaPagamento( ") + estornar + QStringLiteral(", ") + CodFormaPagtoEfetivar +
         QStringLiteral(", ") + NumRot(valor) + QStringLiteral(" , ") + AnsiParaTexto(obs) + QStringLiteral(" )"));
  VerificaReCarregarAAC();
  fsECF->EstornaPagamento(estornar, CodFormaPagtoEfetivar, valor, obs);
}

// Builds the footer in stages: message, consumer data, PAF text, wrapping. Then it closes the
// coupon and clears what was gathered for it. The "|" separators put into the consumer data turn
// into line breaks along with those of the message.
void TVURaDORComponente::FechaCupom(const QByteArray& Observacao, int IndiceBMP) {
  QByteArray obs = Observacao.isEmpty() ? fsMensagemRodape : Observacao;
  TVURaDORConsumidor& consumidor = fsECF->Consumidor();
  if (consumidor.Atribuido()) {
    QString dados;
    if (!consumidor.Documento().isEmpty()) dados += QStringLiteral("|CPF/CNPJ consumidor: ") + consumidor.Documento();
    if (!consumidor.Nome().isEmpty()) dados += QStringLiteral("|Nome: ") + consumidor.Nome();
    if (!consumidor.Endereco().isEmpty()) dados += QStringLiteral("|Endereco: ") + consumidor.Endereco();
    // Consumer data joins the message when it has not been sent and the driver does not print it
    // in the footer by itself. When the driver does, the data goes to the roll image alone, since
    // adding it to the message would print it twice.
    if (!consumidor.Enviado() && !fsECF->IdentificaConsumidorRodape()) {
      obs += TextoParaAnsi(dados);
    } else if (fsECF->IdentificaConsumidorRodape() && BobinaEmUso()) {
      const QByteArray t = TextoParaAnsi(DecodificarPaginaDeCodigoECF(MensagemEmLinhas(TextoParaAnsi(dados))).trimmed());
      fsMemoOperacao = QStringLiteral("fechacupom");
      BobinaEscreve(AnsiParaTexto(FormatarLinhas(t, fsMemoColunas, 8)));
    }
  }
  obs = MensagemEmLinhas(TrocarQuebrasLinha(obs, QByteArray("\n")));
  const QString rodape = GetRodapePaf().trimmed();
  // The PAF text is put in front before the wrapping, so its lines count towards the limit of the
  // footer. A limit of zero or less skips the wrapping for the printer.
  if (!rodape.isEmpty()) obs = TextoParaAnsi(rodape) + '\n' + obs;
  if (fsECF->NumMaxLinhasRodape() > 0) obs = FormatarLinhas(obs, fsECF->Colunas(), fsECF->NumMaxLinhasRodape());
  Rotulo(QStringLiteral("FechaCupom( ") + AnsiParaTexto(obs) + QStringLiteral(" )"));
  VerificaReCarregarAAC();
  if (OnAntesFechaCupom) OnAntesFechaCupom(obs, IndiceBMP);
  // Tags are turned into printer commands for the driver alone. The roll image and the after event
  // below start from obs, which still has the tags as text.
  Guardado(OnErrorFechaCupom, [&] { fsECF->FechaCupom(DecodificarTagsFormatacao(obs, true), IndiceBMP); });
  if (BobinaEmUso()) {
    fsMemoOperacao = QStringLiteral("fechacupom");
    BobinaEscreve(AnsiParaTexto(FormatarLinhas(obs, fsMemoColunas, fsECF->NumMaxLinhasRodape())) + kCRLF +
                  fsMemoRodape);
  }
  if (RFDEmUso()) fsRFD->FechaCupom();
  if (OnDepoisFechaCupom) OnDepoisFechaCupom(TextoParaAnsi(DecodificarPaginaDeCodigoECF(obs)), IndiceBMP);
  // Reached after a successful close. If the driver's step throws, message, consumer and footer
  // data remain, so that closing again still has them; left after success, they would show up on
  // the next coupon.
  fsMensagemRodape.clear();
  consumidor.Zera();
  fsECF->InfoRodapeCupom().Clear();
}

// Draws a cancellation in one of two ways. A document that was already closed gets a new image
// naming its COO and amount. One still open is continued: titles, the total if wanted, and the
// footer that ends it.
void TVURaDORComponente::BobinaCancelamento(bool Aberto, const QString& Documento, const QString& COO, double Total,
                                            const QStringList& Titulos, bool ComTotal) {
  if (!Aberto) {
    BobinaIniciaDocumento();
    for (const QString& t : Titulos) BobinaTitulo(t);
    BobinaEscreve(kTabela + QStringLiteral("<td align=left>COO do ") + Documento +
                  QStringLiteral(" Cancelado:</td><td align=right><b>") + COO + QStringLiteral("</b></td>") + kFimTabela +
                  kCRLF + kCRLF + kTabela + QStringLiteral("<td align=left>Valor da Operacao  R$:</td>") +
                  QStringLiteral("<td align=right><b>") + FormatarValorBR(Total, QStringLiteral("#,###,##0.00")) +
                  QStringLiteral("</b></td>") + kFimTabela + kCRLF + kCRLF + fsMemoRodape);
    return;
  }
  for (const QString& t : Titulos) BobinaTitulo(t);
  if (ComTotal)
    BobinaEscreve(kTabela + QStringLiteral("<td align=left>TOTAL R$</td><td align=right><b>") +
                  FormatarValorBR(Total, QStringLiteral("###,##0.00")) + QStringLiteral("</b></td>") + kFimTabela);
  BobinaEscreve(fsMemoRodape);
}

void TVURaDORComponente::CancelaCupom(int NumCOOCancelar) {
  Rotulo(QStringLiteral("CancelaCupom"));
  VerificaReCarregarAAC();
  if (RFDEmUso()) fsRFD->VerificaParametros();
  TVURaDOREstado estado = estDesconhecido;
  double total = 0;
  QString coo;
  // State, subtotal and COO have to be read before the cancellation, since afterwards the printer
  // no longer reports those of the cancelled coupon. They are skipped when neither the daily file
  // nor the roll image needs them, which saves the queries.
  if (RFDEmUso() || BobinaEmUso()) {
    estado = Estado();
    total = Subtotal();
    // Six digits for the image, "123" becoming "000123"; the daily file takes the number back with
    // toInt as 123.
    coo = NumCupom().trimmed().rightJustified(6, QLatin1Char('0'));
  }
  if (OnAntesCancelaCupom) OnAntesCancelaCupom(this);
  Guardado(OnErrorCancelaCupom, [&] { fsECF->CancelaCupom(NumCOOCancelar); });
  DoAtualizarValorGT();
  if (RFDEmUso()) fsRFD->CancelaCupom(coo.toInt());
  // The message, consumer and footer data belonged to the cancelled coupon and must not pass to
  // the next one.
  fsMensagemRodape.clear();
  fsECF->Consumidor().Zera();
  fsECF->InfoRodapeCupom().Clear();
  if (BobinaEmUso()) {
    fsMemoOperacao = QStringLiteral("cancelacupom");
    // A coupon in sale or payment is still open, so the image goes on with it. The total is
    // written for the sale state alone; in payment the title and footer suffice.
    const bool aberto = estado == estVenda || estado == estPagamento;
    BobinaCancelamento(aberto, QStringLiteral("Cupom"), coo, total, {QStringLiteral("*** CUPOM CANCELADO ***")},
                       estado == estVenda);
  }
  if (OnDepoisCancelaCupom) OnDepoisCancelaCupom(this);
}

// ---- Non-fiscal receipts ----

void TVURaDORComponente::Sangria(double Valor, const QByteArray& Obs, const QString& DescricaoCNF,
                                 const QString& DescricaoFPG, int IndiceBMP) {
  // The two cash operations differ in name, events and driver method, so these are handed to
  // MovimentoCaixa, the method as a pointer to member.
  MovimentoCaixa(QStringLiteral("Sangria"), Valor, Obs, DescricaoCNF, DescricaoFPG, IndiceBMP, OnAntesSangria,
                 OnErrorSangria, OnDepoisSangria, &TVURaDORClass::Sangria);
}

void TVURaDORComponente::Suprimento(double Valor, const QByteArray& Obs, const QString& DescricaoCNF,
                                    const QString& DescricaoFPG, int IndiceBMP) {
  MovimentoCaixa(QStringLiteral("Suprimento"), Valor, Obs, DescricaoCNF, DescricaoFPG, IndiceBMP, OnAntesSuprimento,
                 OnErrorSuprimento, OnDepoisSuprimento, &TVURaDORClass::Suprimento);
}

// A withdrawal or a cash supply: the receipt's name (upper case) is the default
// non-fiscal receipt, "DINHEIRO" the default payment method.
void TVURaDORComponente::MovimentoCaixa(const QString& Nome, double Valor, const QByteArray& Obs,
                                        const QString& DescricaoCNF, const QString& DescricaoFPG, int IndiceBMP,
                                        const TVURaDOROnSangria& Antes, const TVURaDOREventoOnError& Erro,
                                        const TVURaDOROnSangria& Depois, TOperacaoCaixa Operacao) {
  const double valor = Dinheiro(Valor);
  const QByteArray obs = AparaDireitaBytes(Obs);
  const QString cnf = DescricaoCNF.isEmpty() ? Nome.toUpper() : DescricaoCNF;
  const QString fpg = DescricaoFPG.isEmpty() ? QStringLiteral("DINHEIRO") : DescricaoFPG;
  Rotulo(Nome + QStringLiteral("( ") + NumRot(valor) + QStringLiteral(", ") + AnsiParaTexto(obs) +
         QStringLiteral(", ") + cnf + QStringLiteral(", ") + fpg + QStringLiteral(" )"));
  VerificaReCarregarAAC();
  if (Antes) Antes(valor, obs, cnf, fpg);
  // The operator ->* needs a plain pointer, hence get(). Operacao selects the driver's withdrawal
  // or supply.
  Guardado(Erro, [&] { (fsECF.get()->*Operacao)(valor, obs, cnf, fpg, IndiceBMP); });
  if (Depois) Depois(valor, obs, cnf, fpg);
}

void TVURaDORComponente::NaoFiscalCompleto(const QString& CodCNF, double Valor, const QString& CodFormaPagto,
                                           const QByteArray& Obs, int IndiceBMP) {
  const QString cnf = CodCNF.trimmed(), fpg = CodFormaPagto.trimmed();
  const double valor = Dinheiro(Valor);
  const QByteArray obs = AparaDireitaBytes(Obs);
  Rotulo(QStringLiteral("NaoFiscalCompleto(") + cnf + QStringLiteral(" , ") + NumRot(valor) + QStringLiteral(" , ") +
         fpg + QStringLiteral(" , ") + AnsiParaTexto(obs) + QStringLiteral(" )"));
  if (RFDEmUso()) fsRFD->VerificaParametros();
  fsNumSerieCache.clear();
  DoVerificaValorGT();
  // Its destructor clears the flag on return and on an exception alike. AbreNaoFiscal sets the
  // flag when it records a "CN" document; while it is set, the line after the driver's step does
  // not record another.
  struct Limpa {
    bool& f;
    ~Limpa() { f = false; }
  } limpa{fsRegistrouRFDCNF};
  fsECF->NaoFiscalCompleto(cnf, valor, fpg, obs, IndiceBMP);
  if (RFDEmUso() && !fsRegistrouRFDCNF) fsRFD->Documento(QStringLiteral("CN"));
}

void TVURaDORComponente::AbreNaoFiscal(const QString& CPF_CNPJ, const QString& Nome, const QString& Endereco) {
  Rotulo(QStringLiteral("AbreNaoFiscal( ") + CPF_CNPJ + QLatin1Char(',') + Nome + QLatin1Char(',') + Endereco +
         QStringLiteral(" )"));
  if (RFDEmUso()) fsRFD->VerificaParametros();
  fsNumSerieCache.clear();
  DoVerificaValorGT();
  if (OnAntesAbreNaoFiscal) OnAntesAbreNaoFiscal(CPF_CNPJ, Nome, Endereco);
  Guardado(OnErrorAbreNaoFiscal, [&] { fsECF->AbreNaoFiscal(CPF_CNPJ, Nome, Endereco); });
  if (BobinaEmUso()) {
    fsMemoOperacao = QStringLiteral("abrenaofiscal");
    BobinaIniciaDocumento();
    if (!CPF_CNPJ.trimmed().isEmpty())
      BobinaEscreve((QStringLiteral("CPF/CNPJ Consumidor: ") + CPF_CNPJ).left(fsMemoColunas) + QStringLiteral("\r\n<hr>"));
    BobinaTitulo(QStringLiteral("CUPOM NAO FISCAL"));
  }
  if (RFDEmUso()) {
    fsRFD->Documento(QStringLiteral("CN"));
    fsRegistrouRFDCNF = true;
  }
  if (OnDepoisAbreNaoFiscal) OnDepoisAbreNaoFiscal(CPF_CNPJ, Nome, Endereco);
}

void TVURaDORComponente::RegistraItemNaoFiscal(const QString& CodCNF, double Valor, const QByteArray& Obs) {
  const QString cnf = CodCNF.trimmed();
  const double valor = Dinheiro(Valor);
  const QByteArray obs = AparaDireitaBytes(Obs);
  Rotulo(QStringLiteral("RegistraItemNaoFiscal( ") + cnf + QStringLiteral(" , ") + NumRot(valor) +
         QStringLiteral(" , ") + AnsiParaTexto(obs) + QStringLiteral(" )"));
  const TVURaDORComprovanteNaoFiscal* c = AchaCNFIndice(cnf);
  if (!c) throw EVURaDORErro(TextoNativo(QStringLiteral("Comprovante não fiscal: %1 inválido").arg(cnf)));
  // The description is copied before the driver's step, so the image does not depend on the
  // pointer into the printer's list still being valid afterwards.
  const QString descricao = c->Descricao;
  fsECF->RegistraItemNaoFiscal(cnf, valor, obs);
  DoAtualizarValorGT();
  if (BobinaEmUso()) {
    ++fsMemoItens;
    // An observation goes on a line of its own below the table; a blank one adds nothing, not even
    // an empty line.
    const QString o = obs.trimmed().isEmpty() ? QString() : kCRLF + AnsiParaTexto(obs);
    BobinaEscreve(kTabela + QStringLiteral("<td align=left>") + Tres(fsMemoItens) + QStringLiteral("</td>") +
                  QStringLiteral("<td align=left>") + descricao + QStringLiteral("</td>") +
                  QStringLiteral("<td align=right>") + FormatarValorBR(valor, QStringLiteral("#,###,##0.00")) +
                  QStringLiteral("</td>") + kFimTabela + o);
  }
}

void TVURaDORComponente::SubtotalizaNaoFiscal(double DescontoAcrescimo, const QByteArray& MensagemRodape) {
  const double valor = Dinheiro(DescontoAcrescimo);
  fsMensagemRodape = MensagemEmLinhas(MensagemRodape);
  Rotulo(QStringLiteral("SubtotalizaNaoFiscal( ") + NumRot(valor) + QStringLiteral(" , ") +
         AnsiParaTexto(MensagemRodape) + QStringLiteral(" )"));
  // As with a coupon, the subtotal is read before the adjustment is sent and stored after it has
  // been accepted.
  double subTotal = 0;
  if (BobinaEmUso()) subTotal = valor + Subtotal();
  if (OnAntesSubtotalizaNaoFiscal) OnAntesSubtotalizaNaoFiscal(valor, MensagemRodape);
  Guardado(OnErrorSubtotalizaNaoFiscal, [&] { fsECF->SubtotalizaNaoFiscal(valor, fsMensagemRodape); });
  if (valor > 0) DoAtualizarValorGT();
  if (BobinaEmUso()) {
    fsSubTotalPagto = subTotal;
    BobinaSubtotal(valor);
  }
  if (OnDepoisSubtotalizaNaoFiscal) OnDepoisSubtotalizaNaoFiscal(valor, MensagemRodape);
}

void TVURaDORComponente::EfetuaPagamentoNaoFiscal(const QString& CodFormaPagto, double Valor,
                                                  const QByteArray& Observacao, bool ImprimeVinculado) {
  const QString codigo = CodFormaPagto.trimmed();
  const QByteArray obs = ObservacaoPagamento(Observacao);
  const double valor = Dinheiro(Valor);
  Rotulo(QStringLiteral("EfetuaPagamentoNaoFiscal( ") + codigo + QStringLiteral(" , ") + NumRot(valor) +
         QStringLiteral(" , ") + AnsiParaTexto(obs) + QStringLiteral(", ") + BoolRot(ImprimeVinculado) +
         QStringLiteral(" )"));
  double pago = 0;
  if (BobinaEmUso()) pago = valor + TotalPago();
  QString descricao;
  VerificaFormaPagamento(codigo, ImprimeVinculado, descricao);
  if (OnAntesEfetuaPagamentoNaoFiscal) OnAntesEfetuaPagamentoNaoFiscal(codigo, valor, obs, ImprimeVinculado);
  Guardado(OnErrorEfetuaPagamentoNaoFiscal,
           [&] { fsECF->EfetuaPagamentoNaoFiscal(codigo, valor, obs, ImprimeVinculado); });
  if (BobinaEmUso()) {
    fsTotalPago = pago;
    BobinaPagamento(descricao, obs, valor);
  }
  if (RFDEmUso()) fsRFD->EfetuaPagamento(descricao, valor);
  if (OnDepoisEfetuaPagamentoNaoFiscal) OnDepoisEfetuaPagamentoNaoFiscal(codigo, valor, obs, ImprimeVinculado);
}

void TVURaDORComponente::FechaNaoFiscal(const QByteArray& Observacao, int IndiceBMP) {
  // The receipt's own text or, failing that, the message kept by SubtotalizaNaoFiscal. obs is a
  // separate value, so clearing fsMensagemRodape below does not affect the image and the after
  // event.
  const QByteArray obs =
      MensagemEmLinhas(AparaDireitaBytes(Observacao.isEmpty() ? fsMensagemRodape : Observacao));
  Rotulo(QStringLiteral("FechaNaoFiscal( ") + AnsiParaTexto(obs) + QStringLiteral(" )"));
  if (OnAntesFechaNaoFiscal) OnAntesFechaNaoFiscal(obs, IndiceBMP);
  Guardado(OnErrorFechaNaoFiscal, [&] { fsECF->FechaNaoFiscal(DecodificarTagsFormatacao(obs, true), IndiceBMP); });
  fsMensagemRodape.clear();
  fsECF->Consumidor().Zera();
  fsECF->InfoRodapeCupom().Clear();
  if (BobinaEmUso()) {
    fsMemoOperacao = QStringLiteral("fechanaofiscal");
    BobinaEscreve(AnsiParaTexto(FormatarLinhas(obs, fsMemoColunas, 8)) + kCRLF + fsMemoRodape);
  }
  if (OnDepoisFechaNaoFiscal) OnDepoisFechaNaoFiscal(TextoParaAnsi(DecodificarPaginaDeCodigoECF(obs)), IndiceBMP);
}

void TVURaDORComponente::CancelaNaoFiscal() {
  Rotulo(QStringLiteral("CancelaNaoFiscal"));
  TVURaDOREstado estado = estDesconhecido;
  double total = 0;
  QString coo;
  // Read ahead of the cancellation, for the same reason as in CancelaCupom. Here estNaoFiscal
  // alone means that the receipt was still open.
  if (BobinaEmUso()) {
    estado = Estado();
    total = Subtotal();
    coo = NumCupom().trimmed().rightJustified(6, QLatin1Char('0'));
  }
  if (OnAntesCancelaNaoFiscal) OnAntesCancelaNaoFiscal(this);
  Guardado(OnErrorCancelaNaoFiscal, [this] { fsECF->CancelaNaoFiscal(); });
  if (BobinaEmUso()) {
    fsMemoOperacao = QStringLiteral("CancelaNaoFiscal");
    BobinaCancelamento(estado == estNaoFiscal, QStringLiteral("CNF"), coo, total,
                       {QStringLiteral("* COMPROVANTE NÃO-FISCAL *"), QStringLiteral("***      CANCELADO     ***")},
                       false);
  }
  if (RFDEmUso()) fsRFD->Documento(QStringLiteral("NC"));
  if (OnDepoisCancelaNaoFiscal) OnDepoisCancelaNaoFiscal(this);
}

void TVURaDORComponente::CancelaItemNaoFiscal(int AItem) {
  Rotulo(QStringLiteral("CancelaItemNaoFiscal"));
  if (OnAntesCancelaItemNaoFiscal) OnAntesCancelaItemNaoFiscal(AItem);
  Guardado(OnErrorCancelaItemNaoFiscal, [&] { fsECF->CancelaItemNaoFiscal(AItem); });
  if (BobinaEmUso()) {
    fsMemoOperacao = QStringLiteral("CancelaItemNaoFiscal");
    BobinaEscreve(QStringLiteral("<b>CANCELADO ITEM:</b> ") + Tres(AItem));
  }
  if (OnDepoisCancelaItemNaoFiscal) OnDepoisCancelaItemNaoFiscal(AItem);
}

// Reverses one or all of the card receipts and returns how many the driver reversed. It has no
// events of its own and uses those of CancelaNaoFiscal.
int TVURaDORComponente::EstornaCCD(bool Todos) {
  Rotulo(QStringLiteral("EstornaCCD( ") + BoolRot(Todos) + QStringLiteral(" )"));
  VerificaReCarregarAAC();
  int result = 0;
  int coo = -1;
  if (BobinaEmUso()) coo = NumCupom().trimmed().toInt();
  if (OnAntesCancelaNaoFiscal) OnAntesCancelaNaoFiscal(this);
  Guardado(OnErrorCancelaNaoFiscal, [&] { result = fsECF->EstornaCCD(Todos); });
  if (BobinaEmUso()) {
    fsMemoOperacao = QStringLiteral("EstornaCCD");
    // One block on the image per reversed receipt, counting down from the COO read beforehand.
    // With a COO of 120 and two reversals the blocks show 000120 and 000119. A result of 0 draws
    // nothing.
    for (int i = 1; i <= result; ++i) {
      BobinaTitulo(QStringLiteral("*** ESTORNO de CCD  ****"));
      BobinaEscreve(QStringLiteral("       COO: ") + QString::number(coo - i + 1).rightJustified(6, QLatin1Char('0')));
      BobinaEscreve(fsMemoRodape);
    }
  }
  if (RFDEmUso()) fsRFD->Documento(QStringLiteral("NC"));
  if (OnDepoisCancelaNaoFiscal) OnDepoisCancelaNaoFiscal(this);
  return result;
}

// ---- Management reports and linked coupons ----

void TVURaDORComponente::RelatorioGerencial(const QStringList& Relatorio, int Vias, int Indice) {
  Rotulo(QStringLiteral("RelatorioGerencial( ") + Relatorio.join(QStringLiteral("\r\n")) + QStringLiteral(" , ") +
         QString::number(Vias) + QStringLiteral(" , ") + QString::number(Indice) + QStringLiteral(" )"));
  fsECF->RelatorioGerencial(Relatorio, Vias, Indice);
}

void TVURaDORComponente::CupomVinculado(const QString& COO, const QString& CodFormaPagto, double Valor,
                                        const QStringList& Relatorio, int Vias) {
  // Forwards an empty receipt code to the longer form, which then leaves the code out of the log
  // line.
  CupomVinculado(COO, CodFormaPagto, QString(), Valor, Relatorio, Vias);
}

void TVURaDORComponente::CupomVinculado(const QString& COO, const QString& CodFormaPagto,
                                        const QString& CodComprovanteNaoFiscal, double Valor,
                                        const QStringList& Relatorio, int Vias) {
  const QString fpg = CodFormaPagto.trimmed();
  const double valor = Dinheiro(Valor);
  Rotulo(QStringLiteral("CupomVinculado( ") + COO + QStringLiteral(" , ") + fpg +
         (CodComprovanteNaoFiscal.isEmpty() ? QString() : QStringLiteral(" , ") + CodComprovanteNaoFiscal) +
         QStringLiteral(" , ") + NumRot(valor) + QStringLiteral(" , ") + Relatorio.join(QStringLiteral("\r\n")) +
         QStringLiteral(" , ") + QString::number(Vias) + QStringLiteral(" )"));
  fsECF->CupomVinculado(COO, fpg, CodComprovanteNaoFiscal, valor, Relatorio, Vias);
}

void TVURaDORComponente::AbreRelatorioGerencial(int Indice) {
  Rotulo(QStringLiteral("AbreRelatorioGerencial"));
  if (RFDEmUso()) fsRFD->VerificaParametros();
  DoVerificaValorGT();
  // Remembered for ImprimirBlocoRelatorio, which may have to open the same report again in the
  // middle of printing.
  fsIndiceGerencial = Indice;
  if (OnAntesAbreRelatorioGerencial) OnAntesAbreRelatorioGerencial(Indice);
  // The guard is written out here because this error event receives the index as well as the flag.
  // If the handler sets tratado, the method goes on as after a normal opening, with image, record
  // and after event; otherwise "throw;" passes on the original exception with its own type.
  try {
    fsECF->AbreRelatorioGerencial(Indice);
  } catch (...) {
    bool tratado = false;
    if (OnErrorAbreRelatorioGerencial) OnErrorAbreRelatorioGerencial(tratado, Indice);
    if (!tratado) throw;
  }
  if (BobinaEmUso()) {
    fsMemoOperacao = QStringLiteral("abrerelatoriogerencial");
    BobinaIniciaDocumento();
    BobinaTitulo(QStringLiteral("RELATORIO GERENCIAL"));
  }
  if (RFDEmUso()) fsRFD->Documento(QStringLiteral("RG"));
  if (OnDepoisAbreRelatorioGerencial) OnDepoisAbreRelatorioGerencial(Indice);
}

// Sends one block and, if that fails, checks whether the printer has closed the report by itself.
// In that case the report is reopened and the block sent once more. Blocks printed earlier are not
// repeated, and an error at the second attempt goes to the caller.
void TVURaDORComponente::ImprimirBlocoRelatorio(const QByteArray& Bloco, int IndiceBMP) {
  Rotulo(QStringLiteral("LinhaRelatorioGerencial( \"") + AnsiParaTexto(Bloco) + QStringLiteral("\", ") +
         QString::number(IndiceBMP) + QStringLiteral(" )"));
  try {
    fsECF->LinhaRelatorioGerencial(Bloco, IndiceBMP);
    return;
  } catch (const std::exception& e) {
    // The first error's text is kept because it is the one reported when recovery fails; errors
    // raised during the recovery itself are dropped.
    const QString mensagem = QString::fromUtf8(e.what());
    const int tempo = TimeOut();
    TVURaDOREstado estado = estDesconhecido;
    bool reabrir = false;
    try {
      // The state query gets a timeout of at least 5 and the old value is put back below, whether
      // or not recovery worked: 3 becomes 5 and then 3 again, 10 stays 10.
      SetTimeOut(qMax(tempo, 5));
      estado = Estado();
      // The printer closed the report by itself: open it again under the same index.
      if (estado == estLivre) {
        // This is the component's own method, so reopening also checks the grand total, fires the
        // events and starts a new document on the image and in the daily file. In a state other
        // than estLivre nothing is reopened and the first error is thrown.
        AbreRelatorioGerencial(fsIndiceGerencial);
        reabrir = true;
      }
    } catch (const std::exception&) {
      reabrir = false;
    }
    SetTimeOut(tempo);
    if (!reabrir) throw EVURaDORErro(LimitarAoAnsi(mensagem));
  }
  Rotulo(QStringLiteral("LinhaRelatorioGerencial( \"") + AnsiParaTexto(Bloco) + QStringLiteral("\", ") +
         QString::number(IndiceBMP) + QStringLiteral(" )"));
  fsECF->LinhaRelatorioGerencial(Bloco, IndiceBMP);
}

void TVURaDORComponente::LinhaRelatorioGerencial(const QByteArray& Linha, int IndiceBMP) {
  // A positive value is the number of lines the driver takes at a time. The text is then decoded,
  // wrapped to the printer's columns and sent in blocks; otherwise it goes to the driver in one
  // call.
  const int maximo = fsECF->MaxLinhasBuffer;
  if (maximo > 0) {
    QByteArray texto = FormatarLinhas(DecodificarTagsFormatacao(Linha, true), fsECF->Colunas());
    while (!texto.isEmpty()) {
      // The position counts from 1, so left(p) includes the line break itself. With a limit of 2,
      // "a\nb\nc\n" gives 4, the block "a\nb\n" and the rest "c\n". A result of 0 means fewer
      // breaks than the limit, and the whole rest is taken. p is then at least 1, so the text
      // shrinks and the loop ends.
      int p = PosicaoOcorrencia(QByteArray("\n"), texto, maximo);
      if (p == 0) p = int(texto.size());
      const QByteArray bloco = texto.left(p);
      if (!bloco.isEmpty()) ImprimirBlocoRelatorio(bloco, IndiceBMP);
      texto = texto.mid(p);
    }
  } else {
    Rotulo(QStringLiteral("LinhaRelatorioGerencial( \"") + AnsiParaTexto(Linha) + QStringLiteral("\", ") +
           QString::number(IndiceBMP) + QStringLiteral(" )"));
    fsECF->LinhaRelatorioGerencial(DecodificarTagsFormatacao(Linha, true), IndiceBMP);
  }
  if (BobinaEmUso()) {
    fsMemoOperacao = QStringLiteral("linharelatoriogerencial");
    // The image starts from the caller's text with its tags and wraps it to the roll's own width,
    // which may differ from the printer's.
    BobinaEscreve(AnsiParaTexto(FormatarLinhas(Linha, fsMemoColunas)));
  }
}

void TVURaDORComponente::FechaRelatorio() {
  Rotulo(QStringLiteral("FechaRelatorio"));
  TVURaDOREstado antes = estDesconhecido;
  if (BobinaEmUso()) antes = Estado();
  if (OnAntesFechaRelatorio) OnAntesFechaRelatorio(this);
  Guardado(OnErrorFechaRelatorio, [this] { fsECF->FechaRelatorio(); });
  // The footer is drawn if the printer's state changed, that is, if something was really closed.
  // Calling this without an open report therefore adds no stray footer to the image.
  if (BobinaEmUso() && Estado() != antes) {
    Rotulo(QStringLiteral("fecharelatorio"));
    fsMemoOperacao = QStringLiteral("fecharelatorio");
    BobinaEscreve(fsMemoRodape);
  }
  if (OnDepoisFechaRelatorio) OnDepoisFechaRelatorio(this);
}

void TVURaDORComponente::PulaLinhas(int NumLinhas) {
  Rotulo(QStringLiteral("PulaLinhas( ") + QString::number(NumLinhas) + QStringLiteral(" ) "));
  fsECF->PulaLinhas(NumLinhas);
  // Zero or a negative number still goes to the driver but leaves the image and its current
  // operation alone.
  if (BobinaEmUso() && NumLinhas > 0) {
    fsMemoOperacao = QStringLiteral("pulalinhas");
    BobinaEscreve(kCRLF.repeated(NumLinhas));
  }
}

void TVURaDORComponente::CortaPapel(bool CorteParcial) {
  Rotulo(QStringLiteral("CortaPapel"));
  fsECF->CortaPapel(CorteParcial);
}

void TVURaDORComponente::AbreCupomVinculado(const QString& COO, const QString& CodFormaPagto, double Valor) {
  const double valor = Dinheiro(Valor);
  const QString fpg = CodFormaPagto.trimmed();
  Rotulo(QStringLiteral("AbreCupomVinculado( ") + COO + QStringLiteral(" , ") + fpg + QStringLiteral(" , ") +
         NumRot(valor) + QStringLiteral(" )"));
  // The serial number cached by an earlier operation is reused here, as the cache is not emptied
  // first; the grand total is still compared when that check is on.
  DoVerificaValorGT();
  if (OnAntesAbreCupomVinculado) OnAntesAbreCupomVinculado(this);
  Guardado(OnErrorAbreCupomVinculado, [&] { fsECF->AbreCupomVinculado(COO, fpg, QString(), valor); });
  if (BobinaEmUso()) {
    fsMemoOperacao = QStringLiteral("abrecupomvinculado");
    BobinaIniciaDocumento();
    BobinaTitulo(QStringLiteral("CUPOM VINCULADO"));
  }
  if (RFDEmUso()) fsRFD->Documento(QStringLiteral("CC"));
  if (OnDepoisAbreCupomVinculado) OnDepoisAbreCupomVinculado(this);
}

void TVURaDORComponente::AbreCupomVinculado(const QString& COO, const QString& CodFormaPagto,
                                            const QString& CodComprovanteNaoFiscal, double Valor) {
  const QString fpg = CodFormaPagto.trimmed(), cnf = CodComprovanteNaoFiscal.trimmed();
  const double valor = Dinheiro(Valor);
  Rotulo(QStringLiteral("AbreCupomVinculado( ") + COO + QStringLiteral(" , ") + fpg + QStringLiteral(" , ") + cnf +
         QStringLiteral(" , ") + NumRot(valor) + QStringLiteral(" )"));
  fsECF->AbreCupomVinculado(COO, fpg, cnf, valor);
  if (BobinaEmUso()) {
    fsMemoOperacao = QStringLiteral("abrecupomvinculado");
    BobinaIniciaDocumento();
    BobinaTitulo(QStringLiteral("CUPOM VINCULADO"));
  }
  if (RFDEmUso()) fsRFD->Documento(QStringLiteral("CC"));
}

// Sends the text in blocks of at most MaxLinhasBuffer lines; three lines with a limit of 2 go as
// two and one. The limit must be above zero, which LinhaCupomVinculado tests before calling.
void TVURaDORComponente::LinhaVinculadoEmBlocos(const QByteArray& Linha) {
  const int maximo = fsECF->MaxLinhasBuffer;
  const QByteArray texto = FormatarLinhas(DecodificarTagsFormatacao(Linha, true), fsECF->Colunas());
  QByteArray bloco;
  int linhas = 0;
  // Logs and sends the block, then empties it and restarts the count, so the loop below can go
  // straight on with the next one.
  auto enviar = [&] {
    Rotulo(QStringLiteral("LinhaCupomVinculado( ") + AnsiParaTexto(bloco) + QStringLiteral(" )"));
    fsECF->LinhaCupomVinculado(bloco);
    bloco.clear();
    linhas = 0;
  };
  QList<QByteArray> partes = texto.split('\n');
  // Text ending in a line break leaves an empty last part after the split, which would print as an
  // extra blank line. Empty lines inside the text are kept.
  if (!partes.isEmpty() && partes.last().isEmpty()) partes.removeLast();
  for (const QByteArray& l : partes) {
    bloco += l + "\r\n";
    if (++linhas == maximo) enviar();
  }
  // The last block is usually shorter than the limit and was not sent in the loop. When the lines
  // filled their blocks exactly, bloco is empty and nothing more is sent.
  if (!bloco.isEmpty()) enviar();
}

void TVURaDORComponente::LinhaCupomVinculado(const QByteArray& Linha) {
  if (fsECF->MaxLinhasBuffer > 0) {
    LinhaVinculadoEmBlocos(Linha);
  } else {
    Rotulo(QStringLiteral("LinhaCupomVinculado( ") + AnsiParaTexto(Linha) + QStringLiteral(" )"));
    fsECF->LinhaCupomVinculado(DecodificarTagsFormatacao(Linha, true));
  }
  if (BobinaEmUso()) {
    fsMemoOperacao = QStringLiteral("linhacupomvinculado");
    BobinaEscreve(AnsiParaTexto(FormatarLinhas(Linha, fsMemoColunas)));
  }
}

void TVURaDORComponente::SegundaViaVinculado() {
  Rotulo(QStringLiteral("SegundaViaVinculado()"));
  fsECF->SegundaViaVinculado();
}

void TVURaDORComponente::ReimpressaoVinculado() {
  Rotulo(QStringLiteral("ReimpressaoVinculado()"));
  fsECF->ReimpressaoVinculado();
}

void TVURaDORComponente::AbreGaveta() {
  Rotulo(QStringLiteral("AbreGaveta"));
  fsECF->AbreGaveta();
}

// ---- Formatting tags ----

void TVURaDORComponente::TraduzirTag(const QString& ATag, QByteArray& TagTraduzida) {
  TagTraduzida = fsECF->IgnorarTagsFormatacao ? QByteArray() : fsECF->TraduzirTag(ATag);
  if (!TagTraduzida.isEmpty()) return;
  const QString t = ATag.toLower();
  if (t == QLatin1String("</linha_simples>")) TagTraduzida = QByteArray(fsECF->Colunas(), '-');
  else if (t == QLatin1String("</linha_dupla>")) TagTraduzida = QByteArray(fsECF->Colunas(), '=');
  else if (t == QLatin1String("</pular_linhas>")) TagTraduzida = QByteArray(fsECF->LinhasEntreCupons, '\n');
}

void TVURaDORComponente::TraduzirTagBloco(const QString& ATag, const QByteArray& ConteudoBloco,
                                          QByteArray& BlocoTraduzido) {
  // A block that comes back unchanged is taken as not handled by the driver. The three alignment
  // tags are then done by padding to the printer's columns: "<ad>" fills on the left, which moves
  // the text right, "<ae>" on the right, and "<ce>" centres it. For other tags the content stays
  // as plain text.
  BlocoTraduzido = fsECF->IgnorarTagsFormatacao ? ConteudoBloco : fsECF->TraduzirTagBloco(ATag, ConteudoBloco);
  if (BlocoTraduzido != ConteudoBloco) return;
  const QString t = ATag.toLower();
  const QString c = AnsiParaTexto(ConteudoBloco);
  const int n = fsECF->Colunas();
  if (t == QLatin1String("<ad>")) BlocoTraduzido = TextoParaAnsi(CompletarEsquerda(c, n));
  else if (t == QLatin1String("<ae>")) BlocoTraduzido = TextoParaAnsi(CompletarDireita(c, n));
  else if (t == QLatin1String("<ce>")) BlocoTraduzido = TextoParaAnsi(CompletarCentro(c, n));
}

QByteArray TVURaDORComponente::DecodificarTagsFormatacao(const QByteArray& AString, bool CodificarPaginaDeCodigo) {
  // The code page comes first, and tags are translated in the converted text. The other way round,
  // the command bytes put in for the tags would go through the conversion and could be altered.
  // With false, the text is taken as already converted.
  const QByteArray texto = CodificarPaginaDeCodigo ? CodificarPaginaDeCodigoECF(AnsiParaTexto(AString)) : AString;
  return fsTagProcessor.DecodificarTagsFormatacao(texto);
}

// Registers the tags, ties their translation to this component and sets the default layout of the
// roll image. In each AddTags call the two lists match by position, so a tag added to the first
// needs its description at the same place in the second.
void TVURaDORComponente::IniciarTagsEMemo() {
  // The last argument is false for tags that stand alone. "<e>" and "</e>" are thus two separate
  // tags, each translated by TraduzirTag, and not the two ends of a block.
  fsTagProcessor.AddTags(
      {QStringLiteral("<e>"), QStringLiteral("</e>"), QStringLiteral("<a>"), QStringLiteral("</a>"),
       QStringLiteral("<n>"), QStringLiteral("</n>"), QStringLiteral("<s>"), QStringLiteral("</s>"),
       QStringLiteral("<c>"), QStringLiteral("</c>"), QStringLiteral("<i>"), QStringLiteral("</i>"),
       QStringLiteral("</fn>")},
      {QStringLiteral("Liga Expandido"), QStringLiteral("Desliga Expandido"), QStringLiteral("Liga Altura Dupla"),
       QStringLiteral("Desliga Altura Dupla"), QStringLiteral("Liga Negrito"), QStringLiteral("Desliga Negrito"),
       QStringLiteral("Liga Sublinhado"), QStringLiteral("Desliga Sublinhado"), QStringLiteral("Liga Condensado"),
       QStringLiteral("Desliga Condensado"), QStringLiteral("Liga Italico"), QStringLiteral("Desliga Italico"),
       QStringLiteral("Fonte Normal")},
      false);
  // These are the tags for which TraduzirTag has a substitute of its own when the driver offers
  // none.
  fsTagProcessor.AddTags({QStringLiteral("</linha_simples>"), QStringLiteral("</linha_dupla>"),
                          QStringLiteral("</pular_linhas>")},
                         {QStringLiteral("Imprime Linha Simples"), QStringLiteral("Imprime Linha Dupla"),
                          QStringLiteral("Pula N Linhas de acordo com propriedade do componente")},
                         false);
  // True marks block tags, whose enclosed text is passed to TraduzirTagBloco.
  fsTagProcessor.AddTags({QStringLiteral("<ad>"), QStringLiteral("<ae>"), QStringLiteral("<ce>")},
                         {QStringLiteral("Texto Alinhado a Direita"), QStringLiteral("Texto Alinhado a Esquerda"),
                          QStringLiteral("Texto Centralizado")},
                         true);
  // Barcode tags are blocks whose content is the data of the code. TraduzirTagBloco has no
  // substitute for them, so content the driver leaves unchanged is printed as ordinary text.
  fsTagProcessor.AddTags(
      {QStringLiteral("<ean8>"), QStringLiteral("<ean13>"), QStringLiteral("<std>"), QStringLiteral("<inter>"),
       QStringLiteral("<code11>"), QStringLiteral("<code39>"), QStringLiteral("<code93>"),
       QStringLiteral("<code128>"), QStringLiteral("<upca>"), QStringLiteral("<upce>"), QStringLiteral("<codabar>"),
       QStringLiteral("<msi>"), QStringLiteral("<code128a>"), QStringLiteral("<code128b>"),
       QStringLiteral("<code128c>"), QStringLiteral("<qrcode>")},
      {QStringLiteral("Cod.Barras EAN8 - 7 numeros e 1 dig.verificador"),
       QStringLiteral("Cod.Barras EAN13 - 12 numeros e 1 dig.verificador"),
       QStringLiteral("Cod.Barras Standard 2of5 - apenas números, tamanho livre"),
       QStringLiteral("Cod.Barras Interleaved 2of5 - apenas números, tamanho PAR"),
       QStringLiteral("Cod.Barras Code11 - apenas números, tamanho livre"),
       QStringLiteral("Cod.Barras Code39 - Aceita: 0..9,A..Z, ,-,.,$,/,+,%, tamanho livre"),
       QStringLiteral("Cod.Barras Code93 - Aceita: 0..9,A..Z,-,., ,$,/,+,%, tamanho livre"),
       QStringLiteral("Cod.Barras Code128 - Todos os caracteres ASCII, tamanho livre"),
       QStringLiteral("Cod.Barras UPCA - 11 numeros e 1 dig.verificador"),
       QStringLiteral("Cod.Barras UPCE - 11 numeros e 1 dig.verificador"),
       QStringLiteral("Cod.Barras CodaBar - Aceita: 0..9,A..D,a..d,$,+,-,.,/,:, tamanho livre"),
       QStringLiteral("Cod.Barras MSI - Apenas números, 1 dígito verificador"),
       QStringLiteral("Cod.Barras Code128 - Subtipo A"), QStringLiteral("Cod.Barras Code128 - Subtipo B"),
       QStringLiteral("Cod.Barras Code128 - Subtipo C"), QStringLiteral("Cod.Barras QrCode")},
      true);
  // Both handlers capture this, so the processor must not call them after the component is gone,
  // nor may the component change its address.
  fsTagProcessor.OnTraduzirTag = [this](const QString& t, QByteArray& r) { TraduzirTag(t, r); };
  fsTagProcessor.OnTraduzirTagBloco = [this](const QString& t, const QByteArray& c, QByteArray& r) {
    // Building the array from pointer and size makes a deep copy, so the translation does not work
    // on the processor's own buffer.
    TraduzirTagBloco(t, QByteArray(c.constData(), c.size()), r);
  };
  fsMemoHTMLFont = QStringLiteral("<font size=\"2\" face=\"Lucida Console\">");
  fsMemoMascItens = QStringLiteral(
      "III CCCCCCCCCCCCCC DDDDDDDDDDDDDDDDDDDDDDDDDDDDDQQQQQQQQ UU x VVVVVVVVVVVVV AAAAAA TTTTTTTTTTTTT");
  // Default layout as the lines of an INI text: header, item header, footer and format, with
  // numbered LIN entries. The names between code tags mark places for values such as date, time
  // and COO. Font and mask are set above because their values are copied into this list; set
  // later, they would be missing from it.
  fsMemoParams = QStringList{
      QStringLiteral("[Cabecalho]"),
      QStringLiteral("LIN000=<center><b>Nome da Empresa</b></center>"),
      QStringLiteral("LIN001=<center>Nome da Rua , 1234  -  Bairro</center>"),
      QStringLiteral("LIN002=<center>Cidade  -  UF  -  99999-999</center>"),
      QStringLiteral("LIN003=<center>CNPJ: 01.234.567/0001-22    IE: 012.345.678.90</center>"),
      QStringLiteral("LIN004=<table width=100%><tr><td align=left><code>Data</code> <code>Hora</code></td>"
                     "<td align=right>COO: <b><code>NumCupom</code></b></td></tr></table>"),
      QStringLiteral("LIN005=<hr>"),
      QStringLiteral(" "),
      QStringLiteral("[Cabecalho_Item]"),
      QStringLiteral("LIN000=ITEM   CODIGO      DESCRICAO"),
      QStringLiteral("LIN001=QTD         x UNITARIO       Aliq     VALOR (R$)"),
      QStringLiteral("LIN002=<hr>"),
      QStringLiteral("MascaraItem=") + fsMemoMascItens,
      QStringLiteral(" "),
      QStringLiteral("[Rodape]"),
      QStringLiteral("LIN000=<hr>"),
      QStringLiteral("LIN001=<table width=100%><tr><td align=left><code>Data</code> <code>Hora</code></td>"
                     "<td align=right>Projeto VOZa: <b><code>VOZA</code></b></td></tr></table>"),
      QStringLiteral("LIN002=<center>Obrigado Volte Sempre</center>"),
      QStringLiteral("LIN003=<hr>"),
      QStringLiteral(" "),
      QStringLiteral("[Formato]"),
      QStringLiteral("Colunas=48"),
      QStringLiteral("HTML=1"),
      QStringLiteral("HTML_Title_Size=2"),
      QStringLiteral("HTML_Font=") + fsMemoHTMLFont};
}
