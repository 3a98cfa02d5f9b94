// Banco Safra's CNAB 240 remittance and return.  The segments take
// Santander's movement codes, its rows of values, payer and guarantor and
// its segment R; the batch trailer counts the titles of each kind of
// collection with their total.

#include "boleto/banks/VOZaBancoSafra.h"
#include "boleto/banks/VOZaBancoSantander.h"
#include "boleto/banks/VOZaCNAB240.h"
#include "boleto/banks/VOZaCNAB400.h"
#include "boleto/engine/VOZaCNAB.h"
#include "voza/base/VOZaUtil.h"

namespace VOZaSafra240 {

using namespace VOZaCNAB;
using C = TContexto;

// Same helpers as in the CNAB 400 code, kept in this namespace of their own. They have external
// linkage, so defining them twice in one namespace would fail at link time. Tit needs a context
// built with a title, which the header and trailer rows do not have.
const TVOZaTitulo& Tit(const C& c) { return *c.Titulo; }
TVOZaCedente& Ced(const C& c) { return c.Boleto->Cedente(); }

// What the Safra rows of a segment read besides Santander's values.
enum TValorSafra { vDiasBaixaSafra = VOZaSantander::kValores240, kValoresSafra };
// The trailer's counters: for each kind of collection its titles and its
// total in cents.
int IndiceQuantidade(int k) { return 2 * k; }
// Counts and totals alternate, so kind 3 has its count at index 6 and its total at 7.
// GerarRegistroTrailler240 has to append them in this same order.
int IndiceValor(int k) { return 2 * k + 1; }

// One digit here, where the CNAB 400 detail uses two. LerRetorno240 reads the same position 18
// back and takes 1 as a natural person.
QString Inscricao(const C& c) { return Se(Ced(c).TipoInscricao == pFisica, "1", "2"); }
// The zero goes on the right: agency 1234 is written as 12340, not 01234.
QString Agencia5(const C& c) { return CompletarDireita(Ced(c).Agencia(), 5, QLatin1Char('0')); }

// The kind of collection of a title counted by the batch trailer; vendor
// titles are counted in none.
int IndiceCobranca(TVOZaCaracTitulo k) {
  // The numbers returned are both indexes into the batch counters and the order of the blocks in
  // the trailer, so reordering them would move totals to another kind. The caller must test for -1
  // before using the result as an index.
  switch (k) {
    case tcSimples: return 0;
    case tcVinculada: return 1;
    case tcCaucionada: return 2;
    case tcDescontada: return 3;
    default: return -1;
  }
}

// Agency (5, zero-filled on the right), its digit, account (12) and its
// digit, from position De.
std::vector<TCampo> Conta(int De) {
  // The block takes 19 positions, and each row that uses it puts a blank right after: from 53 it
  // ends at 71, from 54 at 72 and from 18 at 36.
  return {A(De, De + 4, Agencia5),
          A(De + 5, De + 5, [](const C& c) { return Ced(c).AgenciaDigito; }),
          N(De + 6, De + 17, [](const C& c) { return Ced(c).Conta(); }),
          A(De + 18, De + 18, [](const C& c) { return Ced(c).ContaDigito; })};
}

const TRegistro& HeaderArquivo() {
  static const TRegistro r(QStringLiteral("Safra 240 header de arquivo"), 240,
      Juntar(Juntar({NI(1, 3, [](const C& c) { return c.Banco->Numero(); }),
              Literal(4, 7, QStringLiteral("0000")),
              Literal(8, 8, QStringLiteral("0")),
              Brancos(9, 17),
              A(18, 18, Inscricao),
              N(19, 32, [](const C& c) { return SomenteNumeros(Ced(c).CNPJCPF()); }),
              N(33, 52, [](const C& c) { return Ced(c).CodigoCedente; })},
             Conta(53)),
      {Brancos(72, 72),
       A(73, 102, [](const C& c) { return Ced(c).Nome; }),
       A(103, 132, [](const C&) { return QStringLiteral("BANCO SAFRA S/A"); }),
       Brancos(133, 142),
       Literal(143, 143, QStringLiteral("1")),
       Data(144, 151, QStringLiteral("ddMMyyyy"), [](const C& c) { return c.Boleto->Agora(); }),
       A(152, 157, [](const C& c) { return c.Boleto->Agora().toString(QStringLiteral("HHmmss")); }),
       NI(158, 163, [](const C& c) { return c.NumeroRemessa; }),
       Literal(164, 166, QStringLiteral("087")),
       Literal(167, 171, QStringLiteral("01600")),
       Brancos(172, 240)}));
  return r;
}

// The document takes 15 positions here against 14 in the file header, so the beneficiary's code,
// the account block and the name all start one position later than they do there.
const TRegistro& HeaderLote() {
  static const TRegistro r(QStringLiteral("Safra 240 header de lote"), 240,
      Juntar(Juntar({NI(1, 3, [](const C& c) { return c.Banco->Numero(); }),
              Literal(4, 7, QStringLiteral("0001")),
              Literal(8, 8, QStringLiteral("1")),
              Literal(9, 9, QStringLiteral("R")),
              Literal(10, 11, QStringLiteral("01")),
              Brancos(12, 13),
              Literal(14, 16, QStringLiteral("045")),
              Brancos(17, 17),
              A(18, 18, Inscricao),
              N(19, 33, [](const C& c) { return SomenteNumeros(Ced(c).CNPJCPF()); }),
              N(34, 53, [](const C& c) { return Ced(c).CodigoCedente; })},
             Conta(54)),
      {Brancos(73, 73),
       A(74, 103, [](const C& c) { return Ced(c).Nome; }),
       Brancos(104, 183),
       NI(184, 191, [](const C& c) { return c.NumeroRemessa; }),
       Data(192, 199, QStringLiteral("ddMMyyyy"), [](const C& c) { return c.Boleto->Agora(); }),
       Data(200, 207, QStringLiteral("ddMMyyyy"), [](const C& c) { return c.Boleto->DataCreditoLanc; }),
       Brancos(208, 240)}));
  return r;
}

// GerarRegistroTransacao240 consults this same movement table to choose the segments, so the code
// written in the row and the segments sent with it agree.
std::vector<TCampo> Inicio(const char* Letra) { return InicioSegmento(Letra, VOZaSantander::Movimento240()); }

// Santander's value fields go between position 105 and position 225, where Safra's own begin
// again. The row reads the context's Valores by index, so they must be filled before Montar,
// including the write-off days that Safra adds at the end.
const TRegistro& SegmentoP() {
  static const TRegistro r(QStringLiteral("Safra 240 segmento P"), 240,
      Juntar(Juntar(Juntar(Juntar(Inicio("P"), Conta(18)), {
       Brancos(37, 37),
       A(38, 57, [](const C& c) { return Tit(c).NossoNumero(); }),
       A(58, 58, [](const C& c) { return Tit(c).Carteira(); }),
       A(59, 59, [](const C& c) { return Se(Ced(c).TipoCarteira == tctRegistrada, "1", "2"); }),
       A(60, 60, [](const C& c) { return Se(Ced(c).TipoDocumento == 2, "2", "1"); }),
       A(61, 61, [](const C& c) { return VOZaSantander::Cobranca240(Ced(c).CaracTitulo); }),
       Literal(62, 62, QStringLiteral("2")),
       A(63, 77, [](const C& c) { return Tit(c).NossoNumero(); }),
       Data(78, 85, QStringLiteral("ddMMyyyy"), [](const C& c) { return Tit(c).Vencimento(); }),
       Centavos(86, 100, [](const C& c) { return Tit(c).ValorDocumento(); }),
       A(101, 105, Agencia5)}), VOZaSantander::ValoresSegmentoP240()), {
       N(225, 227, [](const C& c) { return c.Valores[vDiasBaixaSafra]; }),
       Literal(228, 229, QStringLiteral("09")),
       Literal(230, 239, QStringLiteral("0000000000")),
       Brancos(240, 240)}));
  return r;
}

const TRegistro& SegmentoQ() {
  static const TRegistro r(QStringLiteral("Safra 240 segmento Q"), 240,
      Juntar(Juntar(Inicio("Q"), VOZaSantander::SacadoSegmentoQ240()), {
       NI(210, 212, [](const C& c) { return c.Banco->Numero(); }),
       A(213, 232, [](const C& c) { return Tit(c).NossoNumero(); }),
       Brancos(233, 240)}));
  return r;
}

const TRegistro& TrailerLote() {
  // Built by a lambda called on the spot, because the blocks for the kinds of collection come from
  // a loop and an initialiser list cannot hold one. The static still runs it only once.
  static const TRegistro r = [] {
    std::vector<TCampo> campos = {NI(1, 3, [](const C& c) { return c.Banco->Numero(); }),
                                  Literal(4, 7, QStringLiteral("0001")),
                                  Literal(8, 8, QStringLiteral("5")),
                                  Brancos(9, 17),
                                  NI(18, 23, [](const C& c) { return c.Sequencia + 2; })};
    for (int k = 0; k < TVOZaBancoSafra::kCobrancas240; ++k) {
      // Each kind takes 23 positions, 6 for the count and 17 for the total in cents. Kind 0 starts
      // at 24, kind 1 at 47, kind 2 at 70 and kind 3 at 93.
      const int de = 24 + 23 * k;
      // k is captured by value because the field outlives the loop; a reference would dangle by
      // the time the row is built.
      campos.push_back(N(de, de + 5, [k](const C& c) { return c.Valores[IndiceQuantidade(k)]; }));
      campos.push_back(N(de + 6, de + 22, [k](const C& c) { return c.Valores[IndiceValor(k)]; }));
    }
    // The blanks start at 24 + 23 * 4 = 116, so this position has to move if kCobrancas240
    // changes.
    campos.push_back(Brancos(116, 240));
    return TRegistro(QStringLiteral("Safra 240 trailer de lote"), 240, std::move(campos));
  }();
  return r;
}

// Sequencia holds the number of segments. The batch trailer adds 2 for its own header and trailer,
// and this row adds 4 to include those of the file as well: five segments give 7 rows in the batch
// and 9 in the file.
const TRegistro& TrailerArquivo() {
  static const TRegistro r(QStringLiteral("Safra 240 trailer de arquivo"), 240,
      {NI(1, 3, [](const C& c) { return c.Banco->Numero(); }),
       Literal(4, 7, QStringLiteral("9999")),
       Literal(8, 8, QStringLiteral("9")),
       Brancos(9, 17),
       Literal(18, 23, QStringLiteral("000001")),
       NI(24, 29, [](const C& c) { return c.Sequencia + 4; }),
       Literal(30, 35, QStringLiteral("000000")),
       Brancos(36, 240)});
  return r;
}

// Days from the due date to the write-off, three digits; none without a
// write-off date.  A write-off before the due date has no days to send.
QString DiasBaixa(const TVOZaTitulo& t) {
  if (!DataDefinida(t.DataBaixa)) return QStringLiteral("000");
  // Due on 10 March and written off on 20 March gives 010. A write-off on the due date itself
  // gives 000, the same text as having no date.
  const int dias = DiasEntre(t.Vencimento(), t.DataBaixa);
  if (dias < 0)
    throw EVOZaBoletoException(QString::fromUtf8("Título %1: a data de baixa é anterior ao vencimento.")
                                   .arg(t.NossoNumero()));
  return NumeroComZeros(dias, 3);
}

// The nosso número of segment T.
const std::vector<TCampoLeitura>& SegmentoTLeitura() {
  // Nine digits are read from position 38, where the remittance writes the nosso número in a field
  // of twenty.
  static const std::vector<TCampoLeitura> campos = {
      LerNumero(38, 46, [](TVOZaTitulo& t, const QString& s) { t.SetNossoNumero(s); })};
  return campos;
}

}  // namespace VOZaSafra240

QString TVOZaBancoSafra::GerarRegistroHeader240(int NumeroRemessa) {
  FNumeroRemessa = NumeroRemessa;
  // The counters belong to one batch and are cleared only here. The trailer leaves them as they
  // are, so skipping this call would carry the previous batch's segments and values into the next
  // one.
  FSequencia = 0;
  for (int k = 0; k < kCobrancas240; ++k) {
    FQuantidadeCobranca[k] = 0;
    FValorCobranca[k] = Currency();
  }
  VOZaCNAB::TContexto ctx = VOZaCNAB::Contexto(this);
  ctx.NumeroRemessa = NumeroRemessa;
  // The file header and the batch header are returned as one text, since this file holds a single
  // batch, numbered 0001.
  QString r = VOZaCNAB::JuntarRegistros(
      {VOZaSafra240::HeaderArquivo().Montar(ctx), VOZaSafra240::HeaderLote().Montar(ctx)});
  VOZaCNAB::MaiusculasAZ(r);
  return r;
}

QString TVOZaBancoSafra::GerarRegistroTransacao240(TVOZaTitulo& Titulo) {
  namespace S = VOZaSafra240;
  VOZaCNAB::VerificarTitulo(Titulo, false);
  VOZaCNAB::TContexto ctx = VOZaCNAB::Contexto(this, &Titulo);
  QStringList& v = ctx.Valores;
  VOZaSantander::PrepararValores240(*this, Titulo, v);
  // Safra's values come after Santander's, so the list is lengthened once PrepararValores240 has
  // filled its part. Without this the index on the next line would be past the end.
  v.resize(S::kValoresSafra);
  v[S::vDiasBaixaSafra] = S::DiasBaixa(Titulo);
  // A copy, taken before the protest days are worked out, so that the catch below can put the
  // instruction back if the segments cannot be built.
  const QString instrucao1 = Titulo.Instrucao1;
  v[VOZaSantander::vDiasProtesto] = VOZaSantander::DiasProtesto240(Titulo);
  std::vector<const VOZaCNAB::TRegistro*> segmentos = {&S::SegmentoP()};
  // Only a registration carries the payer and the extra data of segment R. For other movements,
  // such as a write-off, segment P goes alone.
  if (VOZaSantander::Movimento240().Codigo(Titulo.OcorrenciaOriginal.Tipo) == QLatin1String("01")) {
    segmentos.push_back(&S::SegmentoQ());
    segmentos.push_back(&VOZaSantander::SegmentoR());
  }
  // Built whole before the batch counts the title.
  QString registros;
  try {
    // FSequencia is handed over as the member itself. Nothing else here changes it apart from the
    // reset in the header, so this call is what carries the numbering from one title to the next
    // and on to the trailer.
    registros = VOZaCNAB240::MontarSegmentos(segmentos, ctx, FSequencia);
  } catch (...) {
    Titulo.Instrucao1 = instrucao1;
    throw;
  }
  // The kind is a setting of the beneficiary, not of the title, so the titles of a batch fall
  // under one kind unless that setting changes between calls.
  const int k = S::IndiceCobranca(VOZaBoleto()->Cedente().CaracTitulo);
  if (k >= 0) {
    ++FQuantidadeCobranca[k];
    FValorCobranca[k] += Titulo.ValorDocumento();
  }
  return registros;
}

QString TVOZaBancoSafra::GerarRegistroTrailler240(QStringList&) {
  VOZaCNAB::TContexto ctx = VOZaCNAB::Contexto(this);
  ctx.Sequencia = FSequencia;
  for (int k = 0; k < kCobrancas240; ++k) {
    // The trailer finds these by index, with the count at 2k and the total at 2k + 1, so the two
    // lines must stay in this order. The sums are turned into cents only here, after adding.
    ctx.Valores.append(QString::number(FQuantidadeCobranca[k]));
    ctx.Valores.append(QString::number(VOZaCNAB::EmCentavos(FValorCobranca[k])));
  }
  return VOZaCNAB::JuntarRegistros(
      {VOZaSafra240::TrailerLote().Montar(ctx), VOZaSafra240::TrailerArquivo().Montar(ctx)});
}

// Reads the header into local variables, then either compares it with the beneficiary or adopts
// it, depending on LeCedenteRetorno. The segments T and U that follow fill the titles: the first
// callback handles T and the second U.
void TVOZaBancoSafra::LerRetorno240(const QStringList& ARetorno) {
  TVOZaBoleto* b = VOZaBoleto();
  TVOZaCedente& ced = b->Cedente();
  const VOZaCNAB::TLinhaRetorno header(ARetorno.value(0), 1);
  VOZaCNAB400::ConferirBancoRetorno(*this, header.Texto(1, 3), fNumero);
  const bool fisica = VOZaCNAB::InteiroDef(header.Texto(18, 18)) == 1;
  const QString nome = header.Aparado(73, 102);
  // A person's CPF is the last eleven of the fourteen digits.
  const QString documento = SomenteNumeros(header.Texto(19, 32)).right(fisica ? 11 : 14);
  // The leading zeros that fill the field are removed, so 000012345 is stored as 12345.
  const QString codigo = RemoverZerosEsquerda(header.Texto(33, 41)).trimmed();

  // The return is the beneficiary's: its CNPJ and its agency and account.
  if (!b->LeCedenteRetorno) {
    // Checked before the file's date and number are stored, so a return of another beneficiary
    // changes nothing.
    VOZaCNAB::ConferirCNPJRetorno(*this, documento);
    VOZaCNAB::ConferirConta240(ced, header, 53);
  }
  b->DataArquivo = header.Data(144, 151);
  b->NumeroArquivo = static_cast<int>(VOZaCNAB::InteiroDef(header.Texto(158, 163)));
  if (b->LeCedenteRetorno) {
    ced.TipoInscricao = fisica ? pFisica : pJuridica;
    ced.Nome = nome;
    ced.SetCNPJCPF(documento);
    ced.Convenio = codigo;
    VOZaCNAB240::LerConta240(ced, header, 53);
  }

  // Every title of the file carries the header's agency and account.
  VOZaCNAB::ConferirSegmentosTComCabecalho(ARetorno);
  // The old titles are dropped only after the segments have been compared with the header, so a
  // file refused there keeps the list as it was.
  b->ListadeBoletos().Clear();
  VOZaCNAB240::PercorrerSegmentosTU(
      *b, ARetorno,
      [this](TVOZaTitulo& t, const VOZaCNAB::TLinhaRetorno& linha) {
        t.OcorrenciaOriginal.Tipo =
            CodOcorrenciaToTipo(static_cast<int>(VOZaCNAB::InteiroDef(linha.Texto(16, 17))));
        // The nosso número is read with Safra's own positions, then the fields common to the
        // banks. The motives come last, after the occurrence type has been set from positions 16
        // and 17.
        VOZaCNAB::LerCampos(VOZaSafra240::SegmentoTLeitura(), linha, t);
        VOZaCNAB::LerCampos(VOZaCNAB240::SegmentoTFebraban(), linha, t);
        VOZaCNAB240::LerMotivosSegmentoT(*this, t, linha);
      },
      [](TVOZaTitulo& t, const VOZaCNAB::TLinhaRetorno& linha) {
        VOZaCNAB::LerCampos(VOZaCNAB::SegmentoUFebraban(), linha, t);
        // Set after the common fields, so the amount in positions 78 to 92 is the one that remains
        // as paid.
        t.ValorPago = linha.Valor(78, 92);
      });
}
