#include "boleto/banks/VOZaBancoAmazonia.h"

#include "boleto/banks/VOZaBancoBrasil.h"
#include "boleto/banks/VOZaCNAB240.h"
#include "boleto/banks/VOZaCNAB400.h"
#include "boleto/engine/VOZaCNAB.h"
#include "voza/base/VOZaUtil.h"

#include <QtCore/QFileInfo>

#include <cmath>

namespace VOZaAmazonia {

using namespace VOZaCNAB;
using C = TContexto;

const TVOZaTitulo& Tit(const C& c) { return *c.Titulo; }
TVOZaCedente& Ced(const C& c) { return c.Boleto->Cedente(); }

// The first character, "0" for an empty value.
QString X0(const QString& v) { return v.isEmpty() ? QStringLiteral("0") : v.left(1); }
bool Carteira001(const TVOZaTitulo& t) { return t.Carteira() == QLatin1String("001"); }
int Inteiro(const QString& s) { return static_cast<int>(InteiroDef(s)); }

// ---- Codes ----

const TTabelaOcorrencias& Ocorrencias() {
  static const TTabelaOcorrencias t(
      {{4, toRetornoTransferenciaCarteiraEntrada, ""},
       {5, toRetornoTransferenciaCarteiraBaixa, ""},
       {9, toRetornoBaixaAutomatica, ""},
       {15, toRetornoBaixadoFrancoPagamento, ""},
       {17, toRetornoLiquidadoSemRegistro, ""},
       {20, toRetornoRecebimentoInstrucaoSustarProtesto, ""},
       {24, toRetornoRetiradoDeCartorio, ""},
       {25, toRetornoBaixaPorProtesto, ""},
       {26, toRetornoInstrucaoRejeitada, ""},
       {27, toRetornoAlteracaoUsoCedente, ""},
       {28, toRetornoDebitoTarifas, ""},
       {29, toRetornoOcorrenciasDoSacado, ""},
       {30, toRetornoAlteracaoDadosRejeitados, ""},
       {50, toRetornoChequePendenteCompensacao, ""}},
      {{5, toRetornoLiquidadoSemRegistro, ""},
       {7, toRetornoLiquidadoPorConta, ""},
       {8, toRetornoLiquidadoSaldoRestante, ""},
       {10, toRetornoBaixaSolicitada, ""},
       {15, toRetornoLiquidadoEmCartorio, ""},
       {16, toRetornoConfirmacaoAlteracaoJurosMora, ""},
       {20, toRetornoDebitoEmConta, ""},
       {21, toRetornoNomeSacadoAlterado, ""},
       {22, toRetornoEnderecoSacadoAlterado, ""},
       {24, toRetornoProtestoSustado, ""},
       {25, toRetornoJurosDispensados, ""},
       {28, toRetornoManutencaoTituloVencido, ""},
       {31, toRetornoDescontoConcedido, ""},
       {32, toRetornoDescontoCancelado, ""},
       {33, toRetornoDescontoRetificado, ""},
       {34, toRetornoAlterarDataDesconto, ""},
       {35, toRetornoRecebimentoInstrucaoAlterarJuros, ""},
       {36, toRetornoRecebimentoInstrucaoDispensarJuros, ""},
       {37, toRetornoDispensarIndexador, ""},
       {38, toRetornoDispensarPrazoLimiteRecebimento, ""},
       {39, toRetornoAlterarPrazoLimiteRecebimento, ""},
       {46, toRetornoChequePendenteCompensacao, ""},
       {72, toRetornoTipoCobrancaAlterado, ""},
       {96, toRetornoDespesasProtesto, ""},
       {97, toRetornoDespesasSustacaoProtesto, ""},
       {98, toRetornoDebitoCustasAntecipadas, ""}},
      {{2, toRetornoRegistroConfirmado, ""},
       {3, toRetornoRegistroRecusado, ""},
       {6, toRetornoLiquidado, ""},
       {11, toRetornoTituloEmSer, ""},
       {12, toRetornoAbatimentoConcedido, ""},
       {13, toRetornoAbatimentoCancelado, ""},
       {14, toRetornoVencimentoAlterado, ""},
       {19, toRetornoRecebimentoInstrucaoProtestar, ""},
       {23, toRetornoEntradaEmCartorio, ""},
       {44, toRetornoChequeDevolvido, ""}},
      toRetornoOutrasOcorrencias, 2);
  return t;
}

const TTabelaRemessa& Movimento240() {
  static const TTabelaRemessa t({{toRemessaBaixar, 2},
                                 {toRemessaConcederAbatimento, 4},
                                 {toRemessaCancelarAbatimento, 5},
                                 {toRemessaAlterarVencimento, 6},
                                 {toRemessaConcederDesconto, 7},
                                 {toRemessaCancelarDesconto, 8},
                                 {toRemessaProtestar, 9},
                                 {toRemessaCancelarInstrucaoProtesto, 10},
                                 {toRemessaAlterarNomeEnderecoSacado, 12},
                                 {toRemessaDispensarJuros, 31}},
                                1, toRemessaRegistrar);
  return t;
}

const TTabelaTextos& Especies() {
  static const TTabelaTextos t(
      {{"DM", "02"}, {"RC", "17"}, {"NP", "12"}, {"NS", "16"}, {"ND", "19"}, {"DS", "04"}}, false, QString());
  return t;
}

// ---- Bar code ----

const TRegistro& CampoLivre() {
  static const TRegistro r(QStringLiteral("Amazônia campo livre"), 25,
      {A(1, 3, [](const C& c) { return Nove(SomenteNumeros(Ced(c).Agencia()), c.Banco->TamanhoAgencia()); }),
       A(4, 4, [](const C& c) { return Nove(SomenteNumeros(Ced(c).AgenciaDigito), 1); }),
       A(5, 8, [](const C& c) { return Nove(SomenteNumeros(Ced(c).Convenio), 4); }),
       A(9, 24, [](const C& c) { return Nove(SomenteNumeros(Tit(c).NossoNumero()), c.Banco->TamanhoMaximoNossoNum()); }),
       Literal(25, 25, QStringLiteral("8"))});
  return r;
}

const TRegistro& CampoLivre001() {
  static const TRegistro r(QStringLiteral("Amazônia campo livre carteira 001"), 25,
      {A(1, 3, [](const C& c) { return Ced(c).Agencia(); }),
       A(4, 4, [](const C& c) { return Ced(c).AgenciaDigito; }),
       A(5, 11, [](const C& c) { return SomenteNumeros(Tit(c).NossoNumero()).right(7); }),
       Data(12, 17, QStringLiteral("ddMMyy"), [](const C& c) { return Tit(c).Vencimento(); }),
       Literal(18, 25, QStringLiteral("00000000"))});
  return r;
}

// ---- CNAB 240 ----

// What a segment reads prepared once for the title.
enum TValor { vNossoNumero, vEspecie, kValores };

QString Inscricao(const C& c) { return Se(Ced(c).TipoInscricao == pFisica, "1", "2"); }
QString Nome(const C& c) { return VOZaCNAB::SemAcentos(Ced(c).Nome); }

// Agency (5), its digit, account (12) and its digit, from position De.
std::vector<TCampo> Conta(int De) {
  return {N(De, De + 4, [](const C& c) { return SomenteNumeros(Ced(c).Agencia()); }),
          A(De + 5, De + 5, [](const C& c) { return X0(Ced(c).AgenciaDigito); }),
          N(De + 6, De + 17, [](const C& c) { return Ced(c).Conta(); }),
          A(De + 18, De + 18, [](const C& c) { return X0(Ced(c).ContaDigito); })};
}

const TRegistro& HeaderArquivo() {
  static const TRegistro r(QStringLiteral("Amazônia 240 header de arquivo"), 240,
      Juntar(Juntar({Literal(1, 3, QStringLiteral("003")),
              Literal(4, 7, QStringLiteral("0000")),
              Literal(8, 8, QStringLiteral("0")),
              Brancos(9, 17),
              A(18, 18, Inscricao),
              N(19, 32, [](const C& c) { return SomenteNumeros(Ced(c).CNPJCPF()); }),
              A(33, 52, [](const C& c) { return SomenteNumeros(Ced(c).Convenio); })},
             Conta(53)),
      {Brancos(72, 72),
       A(73, 102, Nome),
       A(103, 132, [](const C&) { return QStringLiteral("BANCO DA AMAZONIA"); }),
       Brancos(133, 142),
       Literal(143, 143, QStringLiteral("1")),
       Data(144, 151, QStringLiteral("ddMMyyyy"), [](const C& c) { return c.Boleto->Agora(); }),
       A(152, 157, [](const C& c) { return c.Boleto->Agora().toString(QStringLiteral("HHmmss")); }),
       NI(158, 163, [](const C& c) { return c.NumeroRemessa; }),
       Literal(164, 166, QStringLiteral("090")),
       Literal(167, 171, QStringLiteral("00000")),
       Brancos(172, 191),
       A(192, 211, [](const C& c) { return Se(c.Boleto->Homologacao, "REMESSA-TESTE", "REMESSA-PRODUCAO"); }),
       Brancos(212, 240)}));
  return r;
}

const TRegistro& HeaderLote() {
  static const TRegistro r(QStringLiteral("Amazônia 240 header de lote"), 240,
      Juntar(Juntar({Literal(1, 3, QStringLiteral("003")),
              Literal(4, 7, QStringLiteral("0001")),
              Literal(8, 8, QStringLiteral("1")),
              Literal(9, 9, QStringLiteral("R")),
              Literal(10, 11, QStringLiteral("01")),
              Brancos(12, 13),
              Literal(14, 16, QStringLiteral("047")),
              Brancos(17, 17),
              A(18, 18, Inscricao),
              N(19, 33, [](const C& c) { return SomenteNumeros(Ced(c).CNPJCPF()); }),
              A(34, 53, [](const C& c) { return SomenteNumeros(Ced(c).Convenio); })},
             Conta(54)),
      {Brancos(73, 73),
       A(74, 103, Nome),
       Brancos(104, 183),
       NI(184, 191, [](const C& c) { return c.NumeroRemessa; }),
       Data(192, 199, QStringLiteral("ddMMyyyy"), [](const C& c) { return c.Boleto->Agora(); }),
       Literal(200, 207, QStringLiteral("00000000")),
       Brancos(208, 240)}));
  return r;
}

std::vector<TCampo> Inicio(const char* Letra) { return InicioSegmento(Letra, Movimento240()); }

bool ComProtesto(const TVOZaTitulo& t) { return DataDefinida(t.DataProtesto()) && t.DataProtesto() > t.Vencimento(); }
bool ComData(const QDateTime& d) { return DataDefinida(d); }

const TRegistro& SegmentoP() {
  static const TRegistro r(QStringLiteral("Amazônia 240 segmento P"), 240,
      Juntar(Juntar(Inicio("P"), Conta(18)), {
       Brancos(37, 37),
       A(38, 57, [](const C& c) { return c.Valores[vNossoNumero]; }),
       A(58, 58, [](const C& c) { return QString::number(Inteiro(Tit(c).Carteira())).left(1); }),
       Literal(59, 59, QStringLiteral("1")),
       A(60, 60, [](const C& c) { return QString::number(Ced(c).TipoDocumento == 0 ? 1 : Ced(c).TipoDocumento); }),
       // A slip pre-issued by the bank: FEBRABAN's code, the bank issues and distributes.
       A(61, 62, [](const C& c) { return CodigoEmissao240(Ced(c).ResponEmissao); }),
       A(63, 77, [](const C& c) { return Tit(c).NumeroDocumento; }),
       Data(78, 85, QStringLiteral("ddMMyyyy"), [](const C& c) { return Tit(c).Vencimento(); }),
       Centavos(86, 100, [](const C& c) { return Tit(c).ValorDocumento(); }),
       N(101, 105, [](const C& c) { return SomenteNumeros(Ced(c).Agencia()); }),
       A(106, 106, [](const C& c) { return X0(Ced(c).AgenciaDigito); }),
       A(107, 108, [](const C& c) { return c.Valores[vEspecie]; }),
       A(109, 109, [](const C& c) { return Se(Tit(c).Aceite == atSim, "A", "N"); }),
       Data(110, 117, QStringLiteral("ddMMyyyy"), [](const C& c) { return Tit(c).DataDocumento; }),
       A(118, 118, [](const C& c) { return Se(Tit(c).ValorMoraJuros > Currency(), "1", "3"); }),
       Data(119, 126, QStringLiteral("ddMMyyyy"), [](const C& c) {
         return Tit(c).ValorMoraJuros > Currency() ? Tit(c).DataMoraJuros : QDateTime();
       }),
       Centavos(127, 141, [](const C& c) { return Tit(c).ValorMoraJuros > Currency() ? Tit(c).ValorMoraJuros : Currency(); }),
       A(142, 142, [](const C& c) {
         if (!(Tit(c).ValorDesconto > Currency())) return QStringLiteral("0");
         return Se(ComData(Tit(c).DataDesconto), "1", "3");
       }),
       Data(143, 150, QStringLiteral("ddMMyyyy"), [](const C& c) {
         return Tit(c).ValorDesconto > Currency() ? Tit(c).DataDesconto : QDateTime();
       }),
       Centavos(151, 165, [](const C& c) { return Tit(c).ValorDesconto > Currency() ? Tit(c).ValorDesconto : Currency(); }),
       Centavos(166, 180, [](const C& c) { return Tit(c).ValorIOF; }),
       Centavos(181, 195, [](const C& c) { return Tit(c).ValorAbatimento; }),
       A(196, 220, [](const C& c) { return Tit(c).SeuNumero; }),
       A(221, 221, [](const C& c) {
         if (!ComProtesto(Tit(c))) return QStringLiteral("3");
         return Se(DiasEntre(Tit(c).Vencimento(), Tit(c).DataProtesto()) <= 5, "2", "1");
       }),
       A(222, 223, [](const C& c) {
         if (!ComProtesto(Tit(c))) return QStringLiteral("00");
         return Nove(QString::number(DiasEntre(Tit(c).Vencimento(), Tit(c).DataProtesto())), 2);
       }),
       Literal(224, 224, QStringLiteral("0")),
       Literal(225, 227, QStringLiteral("000")),
       Literal(228, 229, QStringLiteral("09")),
       Literal(230, 239, QStringLiteral("0000000000")),
       Brancos(240, 240)}));
  return r;
}

QString Endereco(const TVOZaSacado& s) {
  return VOZaCNAB::SemAcentos(s.Logradouro + QLatin1Char(' ') + s.Numero + QLatin1Char(' ') + s.Complemento);
}

const TRegistro& SegmentoQ() {
  static const TRegistro r(QStringLiteral("Amazônia 240 segmento Q"), 240,
      Juntar(Inicio("Q"), {
       A(18, 18, [](const C& c) { return Se(Tit(c).Sacado.Pessoa == pJuridica, "2", "1"); }),
       N(19, 33, [](const C& c) { return SomenteNumeros(Tit(c).Sacado.CNPJCPF); }),
       Z(34, 73, [](const C& c) { return VOZaCNAB::SemAcentos(Tit(c).Sacado.NomeSacado); }),
       Z(74, 113, [](const C& c) { return Endereco(Tit(c).Sacado); }),
       Z(114, 128, [](const C& c) { return VOZaCNAB::SemAcentos(Tit(c).Sacado.Bairro); }),
       A(129, 136, [](const C& c) { return CEPSacado(Tit(c).Sacado); }),
       Z(137, 151, [](const C& c) { return VOZaCNAB::SemAcentos(Tit(c).Sacado.Cidade); }),
       Z(152, 153, [](const C& c) { return VOZaCNAB::SemAcentos(Tit(c).Sacado.UF); }),
       Literal(154, 154, QStringLiteral("0")),
       Zeros(155, 169),
       Brancos(170, 209),
       Literal(210, 212, QStringLiteral("000")),
       Brancos(213, 240)}));
  return r;
}

const TRegistro& SegmentoR() {
  static const TRegistro r(QStringLiteral("Amazônia 240 segmento R"), 240,
      Juntar(Inicio("R"), {
       Literal(18, 18, QStringLiteral("0")),
       Zeros(19, 41),
       Literal(42, 42, QStringLiteral("0")),
       Zeros(43, 65),
       A(66, 66, [](const C& c) { return Se(Tit(c).PercentualMulta > 0, "2", "0"); }),
       Data(67, 74, QStringLiteral("ddMMyyyy"), [](const C& c) {
         return Tit(c).PercentualMulta > 0 ? Tit(c).DataMoraJuros : QDateTime();
       }),
       NI(75, 89, [](const C& c) {
         const double m = Tit(c).PercentualMulta;
         return m > 0 ? static_cast<std::int64_t>(std::nearbyint(m * 100)) : std::int64_t(0);
       }),
       Brancos(90, 199),
       Zeros(200, 207),
       Literal(208, 210, QStringLiteral("000")),
       Literal(211, 215, QStringLiteral("00000")),
       Literal(216, 216, QStringLiteral("0")),
       Zeros(217, 228),
       Literal(229, 231, QStringLiteral("000")),
       Brancos(232, 240)}));
  return r;
}

const TRegistro& TrailerLote() {
  static const TRegistro r(QStringLiteral("Amazônia 240 trailer de lote"), 240,
      {Literal(1, 3, QStringLiteral("003")),
       Literal(4, 7, QStringLiteral("0001")),
       Literal(8, 8, QStringLiteral("5")),
       Brancos(9, 17),
       NI(18, 23, [](const C& c) { return 3 * c.QuantidadeTitulos + 2; }),
       Zeros(24, 115),
       Brancos(116, 240)});
  return r;
}

const TRegistro& TrailerArquivo() {
  static const TRegistro r(QStringLiteral("Amazônia 240 trailer de arquivo"), 240,
      {Literal(1, 3, QStringLiteral("003")),
       Literal(4, 7, QStringLiteral("9999")),
       Literal(8, 8, QStringLiteral("9")),
       Brancos(9, 17),
       Literal(18, 23, QStringLiteral("000001")),
       NI(24, 29, [](const C& c) { return 3 * c.QuantidadeTitulos + 4; }),
       A(30, 35, [](const C& c) { return Se(c.Banco->TamanhoMaximoNossoNum() == 20, "000003", ""); }),
       Brancos(36, 240)});
  return r;
}

// The portfolios whose bank-issued slips get their nosso número from the
// bank.
bool CarteiraDoBanco(int Carteira) {
  switch (Carteira) {
    case 11: case 12: case 15: case 17: case 31: case 51: return true;
    default: return false;
  }
}

// ---- Return ----

const std::vector<TCampoLeitura>& Detalhe400() {
  static const std::vector<TCampoLeitura> campos = {
      LerTexto(117, 126, [](TVOZaTitulo& t, const QString& s) { t.NumeroDocumento = s; }),
      LerData(111, 116, [](TVOZaTitulo& t, const QDateTime& d) { t.DataOcorrencia = d; }),
      LerData(147, 152, [](TVOZaTitulo& t, const QDateTime& d) { t.SetVencimento(d); }),
      LerValor(153, 165, [](TVOZaTitulo& t, Currency v) { t.SetValorDocumento(v); }),
      LerValor(182, 188, [](TVOZaTitulo& t, Currency v) { t.ValorDespesaCobranca = v; }),
      LerValor(189, 201, [](TVOZaTitulo& t, Currency v) { t.ValorOutrasDespesas = v; }),
      LerTexto(107, 108, [](TVOZaTitulo& t, const QString& s) { t.SetCarteira(s); }),
      LerData(176, 181, [](TVOZaTitulo& t, const QDateTime& d) { t.DataCredito = d; })};
  return campos;
}

// What the two readers place apart: SeuNumero and the nosso número.
const std::vector<TCampoLeitura>& Detalhe400Seis() {
  static const std::vector<TCampoLeitura> campos = {
      LerTexto(38, 62, [](TVOZaTitulo& t, const QString& s) { t.SeuNumero = s; }),
      LerNumero(63, 73, [](TVOZaTitulo& t, const QString& s) { t.SetNossoNumero(s); })};
  return campos;
}
const std::vector<TCampoLeitura>& Detalhe400Sete() {
  static const std::vector<TCampoLeitura> campos = {
      LerTexto(39, 63, [](TVOZaTitulo& t, const QString& s) { t.SeuNumero = s; }),
      LerNumero(71, 80, [](TVOZaTitulo& t, const QString& s) { t.SetNossoNumero(s); })};
  return campos;
}

bool CodigoLiquidacao(int Codigo) {
  switch (Codigo) {
    case 5: case 6: case 7: case 8: case 15: case 46: return true;
    default: return false;
  }
}

}  // namespace VOZaAmazonia

TVOZaBancoAmazonia::TVOZaBancoAmazonia(TVOZaBanco* AOwner) : TVOZaBancoClass(AOwner) {
  fNumero = 3;
  fDigito = 5;
  fNome = QString::fromUtf8("Banco da Amazônia");
  fTamanhoMaximoNossoNum = 16;
  fTamanhoAgencia = 3;
  fTamanhoConta = 7;
  fTamanhoCarteira = 3;
  fCodigosMoraAceitos = QStringLiteral("123");
}

// ---- Numbering ----

int TVOZaBancoAmazonia::CalcularTamMaximoNossoNumero(const QString& Carteira, const QString&, const QString&) {
  const QString convenio = VOZaBoleto()->Cedente().Convenio;
  if (convenio.isEmpty())
    throw EVOZaBoletoException(
        QString::fromUtf8("Banco da Amazonia requer que o número do convênio seja informado."));
  if (Carteira == QLatin1String("001")) return 20;
  return convenio.trimmed().size() <= 4 ? 16 : 10;
}

QString TVOZaBancoAmazonia::NossoNumeroCompleto(const TVOZaTitulo& Titulo) {
  const int tamanho = CalcularTamMaximoNossoNumero(Titulo.Carteira(), Titulo.NossoNumero(), QString());
  return VOZaAmazonia::Carteira001(Titulo) ? CompletarDireita(Titulo.NossoNumero(), tamanho)
                                            : CompletarEsquerda(Titulo.NossoNumero(), tamanho, QLatin1Char('0'));
}

QString TVOZaBancoAmazonia::CalcularDigitoVerificador(const TVOZaTitulo& Titulo) {
  const QString digitos = SomenteNumeros(Titulo.NossoNumero());
  const QString nn = VOZaAmazonia::Carteira001(Titulo)
                         ? CompletarDireita(digitos, fTamanhoMaximoNossoNum)
                         : CompletarEsquerda(digitos, fTamanhoMaximoNossoNum, QLatin1Char('0'));
  static const int kPesos[] = {7, 8, 9, 2, 3, 4, 5, 6, 7, 8, 9};
  int soma = 0;
  for (int i = 0; i < 11 && i < nn.size(); ++i)
    if (nn[i].isDigit()) soma += nn[i].digitValue() * kPesos[i];
  const int r = soma % 11;
  if (r == 0) return QStringLiteral("0");
  if (r == 1) return QStringLiteral("X");
  return QString::number(11 - r);
}

QString TVOZaBancoAmazonia::MontarCampoNossoNumero(const TVOZaTitulo& Titulo) {
  const QString campo = NossoNumeroCompleto(Titulo);
  if (VOZaBoleto()->Cedente().Convenio.size() == 4 && !VOZaAmazonia::Carteira001(Titulo))
    return campo + QLatin1Char('.') + CalcularDigitoVerificador(Titulo);
  return campo;
}

QString TVOZaBancoAmazonia::MontarCampoCodigoCedente(const TVOZaTitulo& Titulo) {
  const TVOZaCedente& c = Titulo.VOZaBoleto()->Cedente();
  return c.Agencia() + QLatin1Char('-') + c.AgenciaDigito + QStringLiteral(" / ") +
         QString::number(VOZaCNAB::InteiroDef(c.Conta())) + QLatin1Char('-') + c.ContaDigito;
}

QString TVOZaBancoAmazonia::MontarCodigoBarras(const TVOZaTitulo& Titulo) {
  return VOZaCNAB::MontarCodigoBarrasFebraban(
      *this, Titulo, VOZaAmazonia::Carteira001(Titulo) ? VOZaAmazonia::CampoLivre001() : VOZaAmazonia::CampoLivre());
}

QString TVOZaBancoAmazonia::CalcularNomeArquivoRemessa() {
  TVOZaBoleto* b = VOZaBoleto();
  if (!b->NomeArqRemessa.isEmpty()) return b->DirArqRemessa + QLatin1Char('/') + b->NomeArqRemessa;
  const QString base = b->DirArqRemessa + QStringLiteral("/VAN_AMZ") +
                       b->Agora().toString(QStringLiteral("yyyyMMdd")) +
                       VOZaCNAB::Nove(b->Cedente().CodigoCedente, 10) +
                       (b->LayoutRemessa == c400 ? QStringLiteral("_CNAB400REM") : QStringLiteral("_CNAB240REM"));
  for (int n = 1; n <= 999; ++n) {
    const QString candidato = base + QLatin1Char('.') + NumeroComZeros(n, 3);
    if (!QFileInfo::exists(candidato)) return candidato;
  }
  throw EVOZaBoletoException(QString::fromUtf8("Não há nome livre para a remessa em ") + b->DirArqRemessa);
}

// ---- CNAB 400: no remittance ----

void TVOZaBancoAmazonia::GerarRegistroHeader400(int, QStringList&) {
  throw EVOZaBoletoException(QString::fromUtf8("CNAB 400 não implementado."));
}
void TVOZaBancoAmazonia::GerarRegistroTransacao400(TVOZaTitulo&, QStringList&) {
  throw EVOZaBoletoException(QString::fromUtf8("CNAB 400 não implementado."));
}
void TVOZaBancoAmazonia::GerarRegistroTrailler400(QStringList&) {
  throw EVOZaBoletoException(QString::fromUtf8("CNAB 400 não implementado."));
}

// ---- CNAB 240 remittance ----

QString TVOZaBancoAmazonia::GerarRegistroHeader240(int NumeroRemessa) {
  VOZaCNAB::TContexto ctx = VOZaCNAB::Contexto(this);
  ctx.NumeroRemessa = NumeroRemessa;
  return VOZaCNAB::JuntarRegistros(
      {VOZaAmazonia::HeaderArquivo().Montar(ctx), VOZaAmazonia::HeaderLote().Montar(ctx)});
}

QString TVOZaBancoAmazonia::GerarRegistroTransacao240(TVOZaTitulo& Titulo) {
  namespace A = VOZaAmazonia;
  VOZaCNAB::VerificarTitulo(Titulo);
  const TVOZaCedente& ced = VOZaBoleto()->Cedente();
  VOZaCNAB::TContexto ctx = VOZaCNAB::Contexto(this, &Titulo);
  QStringList& v = ctx.Valores;
  v.resize(A::kValores);

  // The nosso número: a bank-numbered portfolio whose slip the bank issues
  // sends no number.
  const int tamanho = CalcularTamMaximoNossoNumero(Titulo.Carteira(), Titulo.NossoNumero(), ced.Convenio);
  QString numero, sufixo;
  if (A::CarteiraDoBanco(A::Inteiro(Titulo.Carteira())) && ced.ResponEmissao != tbCliEmite &&
      VOZaCNAB::InteiroDef(Titulo.NossoNumero()) == 0) {
    numero = QString(20, QLatin1Char('0'));
    sufixo = QStringLiteral(" ");
  } else {
    numero = NossoNumeroCompleto(Titulo);
    if (tamanho != 20 && ced.Convenio.size() != 7) sufixo = CalcularDigitoVerificador(Titulo);
  }
  v[A::vNossoNumero] = RemoverZerosEsquerda(numero) + sufixo;
  v[A::vEspecie] = A::Especies().Codigo(Titulo.EspecieDoc);

  int sequencia = 3 * VOZaCNAB::IndiceTitulo(Titulo);
  const QString registros =
      VOZaCNAB240::MontarSegmentos({&A::SegmentoP(), &A::SegmentoQ(), &A::SegmentoR()}, ctx, sequencia);
  Titulo.EspecieDoc = v[A::vEspecie];
  return registros;
}

QString TVOZaBancoAmazonia::GerarRegistroTrailler240(QStringList& ARemessa) {
  VOZaCNAB::TContexto ctx = VOZaCNAB::Contexto(this);
  ctx.QuantidadeTitulos = static_cast<int>(ARemessa.size()) - 1;
  return VOZaCNAB::JuntarRegistros(
      {VOZaAmazonia::TrailerLote().Montar(ctx), VOZaAmazonia::TrailerArquivo().Montar(ctx)});
}

// ---- Returns ----

void TVOZaBancoAmazonia::LerRetorno240(const QStringList& ARetorno) {
  TVOZaBoleto* b = VOZaBoleto();
  TVOZaCedente& ced = b->Cedente();
  const VOZaCNAB::TTamanhoGuardado guardado(*this);
  const VOZaCNAB::TLinhaRetorno header(ARetorno.value(0), 1);
  VOZaCNAB400::ConferirBancoRetorno(*this, header.Texto(1, 3), fNumero);
  b->DataArquivo = header.Data(144, 151);
  b->NumeroArquivo = static_cast<int>(VOZaCNAB::InteiroDef(header.Texto(158, 163)));
  const bool fisica = VOZaCNAB::InteiroDef(header.Texto(18, 18)) == 1;
  const QString nome = header.Aparado(73, 102);
  // A person's CPF is the last eleven of the fourteen digits.
  const QString documento = SomenteNumeros(header.Texto(19, 32)).right(fisica ? 11 : 14);
  const QString convenio = RemoverZerosEsquerda(header.Texto(33, 52)).trimmed();
  // A blank or zero document is nobody's.
  if (!b->LeCedenteRetorno &&
      (VOZaCNAB::InteiroDef(documento) == 0 || documento != SomenteNumeros(ced.CNPJCPF())))
    throw EVOZaBoletoException(QString::fromUtf8("CNPJ\\CPF do arquivo inválido"));
  ced.TipoInscricao = fisica ? pFisica : pJuridica;
  if (b->LeCedenteRetorno) {
    ced.Nome = nome;
    ced.SetCNPJCPF(documento);
    ced.Convenio = convenio;
    VOZaCNAB240::LerConta240(ced, header, 53);
  }
  // Every title of the file is the beneficiary's.
  VOZaCNAB::ConferirContasSegmentosT(ARetorno, ced);

  b->ListadeBoletos().Clear();
  fTamanhoMaximoNossoNum = 20;
  const int nossoNumeroDe = ced.Convenio.size() == 6 ? 44 : 38;
  VOZaCNAB240::PercorrerSegmentosTU(
      *b, ARetorno,
      [this, nossoNumeroDe](TVOZaTitulo& t, const VOZaCNAB::TLinhaRetorno& linha) {
        t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(VOZaAmazonia::Inteiro(linha.Texto(16, 17)));
        VOZaCNAB::LerCampos(VOZaCNAB240::SegmentoTFebraban(), linha, t);
        VOZaCNAB::LerCampos({VOZaCNAB::LerNumero(nossoNumeroDe, nossoNumeroDe + 19,
                                                 [](TVOZaTitulo& x, const QString& s) { x.SetNossoNumero(s); })},
                            linha, t);
        VOZaCNAB240::LerMotivosSegmentoT(*this, t, linha);
      },
      [](TVOZaTitulo& t, const VOZaCNAB::TLinhaRetorno& linha) {
        VOZaCNAB::LerCampos(VOZaCNAB::SegmentoUFebraban(), linha, t);
        t.ValorRecebido = linha.Valor(78, 92);
        t.ValorPago = t.ValorRecebido;  // what the payer paid, the fee included
      });
}

void TVOZaBancoAmazonia::LerRetorno400(const QStringList& ARetorno) {
  TVOZaBoleto* b = VOZaBoleto();
  TVOZaCedente& ced = b->Cedente();
  // Convênios of seven digits or more have their own reader.
  const bool sete = ced.Convenio.trimmed().size() >= 7;
  const VOZaCNAB::TTamanhoGuardado guardado(*this);
  fTamanhoMaximoNossoNum = sete ? 20 : 11;
  const VOZaCNAB::TLinhaRetorno header(ARetorno.value(0), 1);
  VOZaCNAB400::ConferirBancoRetorno(*this, header.Texto(77, 79), fNumero);
  // The beneficiary code and convênio: 41-46, or 150-156 for seven digits.
  VOZaCNAB400::LerCabecalhoConta(*this, header, sete ? 150 : 41, sete ? 7 : 6, true);

  b->ListadeBoletos().Clear();
  VOZaCNAB::PercorrerDetalhes(ARetorno, [&](const VOZaCNAB::TLinhaRetorno& linha) {
    const QString tipo = linha.Texto(1, 1);
    if (tipo != QLatin1String("1") && !(sete && tipo == QLatin1String("7"))) return;
    TVOZaTitulo& t = *b->CriarTituloNaLista();
    const QString codigoOcorrencia = linha.Texto(109, 110);
    const int ocorrencia = VOZaAmazonia::Inteiro(codigoOcorrencia);
    t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(ocorrencia);
    VOZaCNAB::LerCampos(VOZaAmazonia::Detalhe400(), linha, t);
    VOZaCNAB::LerCampos(sete ? VOZaAmazonia::Detalhe400Sete() : VOZaAmazonia::Detalhe400Seis(), linha, t);
    VOZaCNAB::LerCampos(VOZaCNAB::Valores400Febraban(), linha, t);
    if (VOZaAmazonia::CodigoLiquidacao(ocorrencia)) {
      t.CodigoLiquidacao = sete ? codigoOcorrencia : QString::number(ocorrencia);
      t.CodigoLiquidacaoDescricao = TipoOcorrenciaToDescricao(t.OcorrenciaOriginal.Tipo);
    }
    if (ocorrencia >= 2 && ocorrencia <= 10) {
      const int de = sete ? 87 : 81;
      const QString motivo = linha.Texto(de, de + 1);
      // The six-digit reader refuses a motive that is not a number, a blank one included.
      if (!sete && !SoNumeros(motivo.trimmed())) linha.Invalido(de, de + 1);
      VOZaCNAB::AdicionarMotivo(t, motivo, CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo,
                                                                         VOZaAmazonia::Inteiro(motivo)));
    }
  });
}

// ---- Codes ----

TVOZaTipoOcorrencia TVOZaBancoAmazonia::CodOcorrenciaToTipo(int CodOcorrencia) {
  return VOZaAmazonia::Ocorrencias().Tipo(VOZaBoleto()->LayoutRemessa, CodOcorrencia);
}

QString TVOZaBancoAmazonia::TipoOCorrenciaToCod(TVOZaTipoOcorrencia Tipo) {
  return VOZaAmazonia::Ocorrencias().Codigo(VOZaBoleto()->LayoutRemessa, Tipo);
}

QString TVOZaBancoAmazonia::TipoOcorrenciaToDescricao(TVOZaTipoOcorrencia Tipo) {
  const int codigo = VOZaAmazonia::Inteiro(TipoOCorrenciaToCod(Tipo));
  for (const VOZaCNAB::TMotivo& d : VOZaBB::DescricoesOcorrencia(VOZaBoleto()->LayoutRemessa == c240))
    if (d.Codigo == codigo) return QString::fromUtf8(d.Descricao);
  return QString();
}

QString TVOZaBancoAmazonia::CodMotivoRejeicaoToDescricao(TVOZaTipoOcorrencia Tipo, int CodMotivo) {
  switch (Tipo) {
    case toRetornoBaixado: case toRetornoBaixaSolicitada: case toRetornoDebitoEmConta:
      if (CodMotivo == 15 && VOZaBoleto()->LayoutRemessa != c240) return QStringLiteral("15-Protestado");
      return VOZaBB::Motivos240Segunda().Descricao(toRetornoBaixaSolicitada, CodMotivo);
    case toRetornoComandoRecusado:
    case toRetornoTipoCobrancaAlterado:
      return VOZaBB::Motivos400().Descricao(Tipo, CodMotivo);
    case toRetornoDebitoTarifas:
      if (CodMotivo == 20) return QString::fromUtf8("20-Tarifa de Emissão de Boleto");
      return CodMotivo >= 1 && CodMotivo <= 19 ? VOZaBB::Motivos240().Descricao(Tipo, CodMotivo) : QString();
    case toRetornoLiquidado: case toRetornoLiquidadoAposBaixaOuNaoRegistro: case toRetornoLiquidadoEmCartorio:
    case toRetornoLiquidadoPorConta: case toRetornoLiquidadoSemRegistro: case toRetornoTituloPagoEmCheque:
      return VOZaBB::Motivos400().Descricao(toRetornoLiquidado, CodMotivo);
    case toRetornoRegistroConfirmado:
      return VOZaBB::Motivos240Segunda().Descricao(Tipo, CodMotivo);
    default:
      return QString();
  }
}
