/*
 * Turns one stored movement into an NF-e or NFC-e XML file in a temporary folder. Salvar checks
 * the id in FMov, configures the component when this object created it, and hands a fresh
 * Construcao to Construir. Construir runs four queries and fills the note section by section; the
 * order matters, since items feed the totals, totals settle the payments, and only then is the XML
 * generated and written. ChaveNfe and Validar read the note left in the component, so they depend
 * on an earlier build. Bad data stops the build with an Exception, which Salvar rethrows under its
 * own prefix.
 */
#include "documents/uRaizXML.h"

#include "shell/UConfigNFe.h"

#include "documents/uConsultaRaiz.h"

#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/UGetSerial.h"
#include "core/UString.h"
#include "core/UValidadores.h"
#include "dfe/nfe/VOZaNFe.h"
#include "dfe/nfe/VOZaNFeNotasFiscais.h"
#include "sale/records/uCalculo.h"
#include "voza/base/Exception.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QLocale>
#include <QtCore/QRandomGenerator>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

#include <stdlib.h>

#include <mutex>
#include <set>

namespace {

using TConsultaRaiz = ConsultaRaiz::TConsulta;
using ConsultaRaiz::Consultar;
using ConsultaRaiz::DataHora;
QString TextoRaiz(const TConsultaRaiz& q, const char* campo) { return ConsultaRaiz::Texto(q, campo); }
Currency MoedaRaiz(const TConsultaRaiz& q, const char* campo) { return MoedaDoBanco(q.value(QString::fromLatin1(campo))); }
QString LimpoRaiz(const QString& t) { return RemoverCaracteresEspeciais(t, false); }
QString LimpoSemBrancos(const QString& t) { return RemoverCaracteresEspeciais(t, true); }

// The position of the text in the list, or -1.
int PosicaoRaiz(const QString& t, std::initializer_list<const char*> lista) {
  // Callers cast this position straight to an enum, so each list must keep the order of its enum:
  // a code inserted in the middle shifts the values after it. With {"1", "2", "3", "0"} the text
  // "0" gives 3. The match is exact and case-sensitive, which is why EmListaRaiz uppercases its
  // text first.
  int i = 0;
  for (const char* s : lista) {
    if (t == QLatin1String(s)) return i;
    ++i;
  }
  return -1;
}

// An ICMS code the document cannot carry, named with its product and the
// forms it may take.
QString CstICMSInvalido(const QString& cst, const pcnNFe::TProd& produto) {
  return QStringLiteral(" CstICMS \"%1\" inválido no produto %2 - %3: informe no cadastro do produto um CST de três "
                        "dígitos (origem e tributação, por exemplo 000 ou 060) ou, no Simples Nacional, um CSOSN "
                        "(101, 102, 103, 201, 202, 203, 300, 400, 500 ou 900).")
      .arg(cst, produto.cProd, produto.xProd);
}

bool EmListaRaiz(const QString& t, std::initializer_list<const char*> lista) {
  return PosicaoRaiz(t.toUpper(), lista) >= 0;
}

// A plain integer conversion: the conversion's own message when it fails.
std::int64_t InteiroSimples(const QString& t) {
  // Empty text fails the conversion too, so a caller of this function treats the value as
  // mandatory. InteiroOu is the tolerant counterpart.
  bool ok = false;
  const qlonglong n = t.trimmed().toLongLong(&ok);
  if (!ok) throw Exception(QStringLiteral("'%1' não é um valor inteiro válido").arg(t));
  return n;
}

// The default covers null, blank and non-numeric text, and also numbers too large for an int,
// because toInt reports those as failures.
int InteiroOu(const QString& t, int padrao) {
  bool ok = false;
  const int n = t.trimmed().toInt(&ok);
  return ok ? n : padrao;
}


// Fuel codes whose CST 60 carries the ICMS-ST retained and passed on (NF-e).
bool CombustivelRepasse60(std::int64_t c) {
  // Each pair is an inclusive range, and a single code is written as a range with equal ends. For
  // example 820101004 matches through 820101003 to 820101006, while 320102004 falls between two
  // entries and does not match. Construir passes 0 for items that are not fuel, which is in no
  // range.
  static const std::pair<std::int64_t, std::int64_t> faixas[] = {
      {210203001, 210203001}, {220102001, 220102001}, {320101001, 320101002}, {320102001, 320102003},
      {320102005, 320102005}, {320103001, 320103002}, {320201001, 320201001}, {320301001, 320301001},
      {410101001, 410101001}, {410102001, 410102001}, {410103001, 410103001}, {420101004, 420101005},
      {420102004, 420102005}, {420104001, 420104001}, {420105001, 420105001}, {420106001, 420106002},
      {420202001, 420202001}, {420301001, 420301002}, {420301004, 420301004}, {430101004, 430101004},
      {510101001, 510101002}, {510102001, 510102002}, {510103001, 510103001}, {510201001, 510201001},
      {510201003, 510201003}, {510301001, 510301001}, {510301003, 510301003}, {820101003, 820101006},
      {820101011, 820101022}, {820101025, 820101027}, {820101030, 820101034}, {830101001, 830101001}};
  for (const auto& [a, b] : faixas)
    if (c >= a && c <= b) return true;
  return false;
}


}  // namespace

// ---- TLstContas ----

TConta& TLstContas::Add() {
  // Each account lives in its own allocation, so the reference returned here, and the Valor
  // addresses RatiarContas collects, stay valid when the vector grows.
  fItens.push_back(std::make_unique<TConta>());
  return *fItens.back();
}

Currency TLstContas::GetTotalConta() const {
  Currency s;
  for (const auto& c : fItens) s += c->Valor;
  return s;
}

Currency TLstContas::GetAVistaConta() const {
  Currency s;
  for (const auto& c : fItens)
    if (c->AVista) s += c->Valor;
  return s;
}

Currency TLstContas::GetAPrazoConta() const {
  Currency s;
  for (const auto& c : fItens)
    if (!c->AVista) s += c->Valor;
  return s;
}

void TLstContas::RatiarContas() {
  // An empty list has nobody to carry the difference, and equal totals need no change. TotalNota
  // must be set by the caller beforehand.
  if (fItens.empty() || TotalNota == GetTotalConta()) return;
  TRateamento r;
  // The apportioning works on the addresses of the stored values, so it changes the accounts in
  // place. With a note of 100.00 and accounts of 30.00 and 60.00, the amount handed to Ratear is
  // 10.00; accounts above the note give a negative amount.
  for (auto& c : fItens) r.AddValor(&c->Valor);
  r.Ratear(TotalNota - GetTotalConta());
}

// ---- TRaizXML ----

struct TRaizXML::Construcao {
  // mov stays on its single row during the whole build, because the item loop and the later
  // sections still read header columns from it. The other three are walked forward once each.
  TConsultaRaiz mov, itens, contas, refs;
  bool nfce = false;
  TNFe* nfe = nullptr;
  TLstContas lista;
};

TRaizXML::TRaizXML(QObject* AOwner, QSqlDatabase aConector, TVOZaNFe* aVOZaNFe)
    : QObject(AOwner), fVOZaNFe(aVOZaNFe), FConector(aConector) {
  // A component passed in is borrowed: it is neither configured nor deleted here. Without one,
  // this object creates its own, and bDestruirVOZa records that ownership for ConfigurarComponente
  // and the destructor.
  if (fVOZaNFe) return;
  bDestruirVOZa = true;
  fVOZaNFe = new TVOZaNFe();
}

// The builder's own component takes its settings when it first builds.
void TRaizXML::ConfigurarComponente() {
  // A borrowed component keeps the settings its owner gave it, and an own one is configured once,
  // however often Salvar is called.
  if (!bDestruirVOZa || bConfigurado) return;
  bConfigurado = true;
  TConfiguracoesNFe& c = fVOZaNFe->Configuracoes();
  ConfigurarComponenteProprio(c, FConector);
  c.Arquivos().EmissaoPathNFe = false;
  c.Arquivos().SalvarEvento = false;
  c.Geral().ModeloDF = moNFe;
  const QString versao = GetConfig(QStringLiteral("NFe"), QStringLiteral("VersaoNFe"), 1, FConector).toString();
  // The setting stores an index, "0" for layout 3.10 and "1" for 4.00; any other value leaves the
  // component's version as it was. Construir depends on this choice for the missing-GTIN text and
  // for where the payment indicator goes.
  if (versao == QLatin1String("0")) c.Geral().VersaoDF = ve310;
  if (versao == QLatin1String("1")) c.Geral().VersaoDF = ve400;
}

void TRaizXML::ConfigurarComponenteProprio(TConfiguracoes& c, QSqlDatabase Conector) {
  c.Arquivos().Salvar = false;
  c.Arquivos().SetPathSchemas(ConfigNFe::PastaSchemas(Conector));
  c.Geral().SetFormatoAlerta(QStringLiteral("TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%."));
  // The setting counts from 1 and the enum from 0, so "1" becomes the enum's first value. Text
  // that is not a number counts as 1, while a number outside the enum leaves the component's
  // emission type untouched.
  const int tpEmissao =
      InteiroOu(GetConfig(QStringLiteral("InfoGeral"), QStringLiteral("tpEmissao"), QStringLiteral("1"), Conector)
                    .toString(),
                1);
  if (tpEmissao >= 1 && tpEmissao <= int(teOffLine) + 1) c.Geral().FormaEmissao = TpcnTipoEmissao(tpEmissao - 1);
  c.Geral().Salvar = false;
  c.Geral().ExibirErroSchema = true;
  c.Geral().RetirarAcentos = true;
  c.WebServices().SetUF(Empresa.UF);
  c.WebServices().Ambiente = Empresa.Ambiente == 1 ? taProducao : taHomologacao;
  c.WebServices().Visualizar = false;
  c.WebServices().Salvar = false;
}

TRaizXML::~TRaizXML() {
  if (bDestruirVOZa) delete fVOZaNFe;
}

QString TRaizXML::ChaveNfe() const {
  // Before a note has been built the answer is an empty string, not an error.
  TNotasFiscais& n = fVOZaNFe->NotasFiscais();
  return n.Count() > 0 ? n.Items(0).NumID() : QString();
}

TReturnString TRaizXML::Validar() {
  TReturnString r;
  QString erros;
  // The rules are checked on the note already in the component. Value is filled with the messages
  // only when HasError is true.
  r.HasError = !fVOZaNFe->NotasFiscais().ValidarRegrasdeNegocios(erros);
  if (r.HasError) r.Value = erros;
  return r;
}

bool TRaizXML::PrecisaNovoCNF(const QString& Chave, const QDate& DataEmissao) {
  // In the 44-digit access key, offsets 4 and 5 hold the issue month and offsets 35 to 42 the
  // numeric code. The old code is reused only when the key is complete, its month equals that of
  // the issue date and the code is not zero. A key with month "03" on a movement now issued in
  // April therefore asks for a new code, as does an empty key. Non-numeric text in the code's
  // place converts to 0 and has the same effect.
  return !(Chave.mid(4, 2) == DataEmissao.toString(QStringLiteral("MM")) && Chave.size() == 44 &&
           Chave.mid(35, 8).toLongLong() != 0);
}

std::int64_t TRaizXML::ConverterInteiro(const QString& Texto, const QString& Nome) {
  bool ok = false;
  // Null or blank text fails as well, so reading a column through this function makes it
  // mandatory, and Nome tells the user which one is wrong.
  const qlonglong n = Texto.trimmed().toLongLong(&ok);
  if (!ok) throw Exception(QStringLiteral(" ") + Nome + QStringLiteral(" inválido"));
  return n;
}

QString TRaizXML::PastaArquivos() {
  static std::once_flag feito;
  static QString pasta;
  // The folder is made once per process and shared by all builders; call_once also covers
  // concurrent first calls. If mkdtemp fails, the lambda still returns normally, so there is no
  // second attempt: pasta stays empty and each call throws below.
  std::call_once(feito, [] {
    // mkdtemp overwrites the six X characters in place, so the template must be a writable buffer
    // that ends with them.
    QByteArray modelo = QDir::toNativeSeparators(QDir::tempPath() + QStringLiteral("/tarv-nfe-XXXXXX")).toLocal8Bit();
    if (char* p = mkdtemp(modelo.data())) pasta = QString::fromLocal8Bit(p);  // 0700, made exclusively
  });
  if (pasta.isEmpty()) throw Exception(QStringLiteral("Não foi possível criar a pasta dos arquivos XML."));
  return pasta;
}

bool TRaizXML::Salvar() {
  try {
    // The id has to be set before the call; zero and negative values count as not set.
    if (FMov <= 0) throw Exception(QStringLiteral("Informe a ID da movimentação."));
    // This must come before Construir, which reads the layout version and generates the XML with
    // these settings.
    ConfigurarComponente();
    Construcao c;
    Construir(c);
    return true;
  } catch (const std::exception& e) {
    // Failures leave only as exceptions, so the return value is true whenever the method returns
    // at all.
    throw Exception(QStringLiteral("TRaizXML.Salvar\r") + MensagemDe(e));
  }
}

void TRaizXML::Construir(Construcao& c) {
  // The joins are LEFT JOINs so that a movement without series, country, nature or carrier is
  // still found; what is mandatory is checked later with its own message. Any especie other than
  // NFE or NFCE, null included, is treated as model 0, the NF-e.
  c.mov = Consultar(
      FConector,
      QStringLiteral(
          "SELECT mo.*, CASE UPPER(mo.especie) WHEN 'NFE' THEN 0 WHEN 'NFCE' THEN 1 ELSE 0 END AS modelo, "
          "ai.aidf AS aidfSerie, pa.pais, no.descricao AS natOp, tr.razaoSocial AS transportador, "
          "tr.cpfCnpj AS cpfCnpjTransp, tr.rgIe AS rgIeTransp, ci.uf AS ufDaCidade FROM movimentacao mo "
          "LEFT JOIN aidfs ai ON ai.idAidf = mo.idAidf LEFT JOIN paises pa ON pa.codPais = mo.codPais "
          "LEFT JOIN cidades ci ON ci.codCidade = mo.codCidade "
          "LEFT JOIN nat_op no ON no.idNatOp = mo.idNatOp LEFT JOIN pessoas tr ON tr.idPessoa = mo.IdTransportador "
          "WHERE mo.idMovimentacao = ?"),
      {qlonglong(FMov)});
  TConsultaRaiz& m = c.mov;
  if (!m.next()) throw Exception(QStringLiteral("Movimentação %1 não encontrada.").arg(FMov));
  c.nfce = ConverterInteiro(TextoRaiz(m, "modelo"), QStringLiteral("Modelo")) == 1;
  // Cancelled lines are not sold: they stay out of the document.
  c.itens = Consultar(
      FConector,
      QStringLiteral(
          "SELECT it.*, pr.nome, pr.un, pr.ncm, pr.cest, pr.codBarras, "
          "(CASE WHEN LEFT(it.codCfop, 1) IN ('3', '7') THEN nc.pInternacional ELSE nc.pNacional END "
          "+ nc.pEstadual + nc.pMunicipal) / 100 * it.subTotal AS vIBPTax, si.produto FROM itens it "
          "LEFT JOIN produtos pr ON pr.idProduto = it.idProduto LEFT JOIN ncm nc ON nc.codNcm = pr.ncm "
          "LEFT JOIN simp si ON si.comb_cProdANP = it.comb_cProdANP "
          "WHERE it.idMovimentacao = ? AND COALESCE(it.cancelado, 'N') <> 'S' ORDER BY it.idMovimentacao, it.idItem"),
      {qlonglong(FMov)});
  // An outgoing movement is paid through accounts of type "C", any other through type "D";
  // accounts of the opposite type are left out of the document.
  const QString tipoConta = TextoRaiz(m, "modoMov") == QLatin1String("S") ? QStringLiteral("C") : QStringLiteral("D");
  // The NFC-e merges accounts that share payment type and control number, while the NF-e keeps one
  // row per account because each becomes a duplicate. Three accounts of 50.00 under the same type
  // and control number give one NFC-e payment of 150.00, but three NF-e rows of 50.00.
  const QString grupo = c.nfce ? QStringLiteral("co.codTipoPg, co.NumeroControle") : QStringLiteral("co.idConta");
  // The AVista column is inverted: 0 means paid at sight. MAX makes it 0 only if each account of
  // the group is settled, in full, on the day it was entered; a single open one turns the whole
  // group into 1. The COALESCE on historico is needed because NOT LIKE on a null is not true and
  // would drop accounts without a history text.
  c.contas = Consultar(FConector,
      QStringLiteral(
              "SELECT MIN(co.idConta) AS idConta, MIN(co.dtVencimento) AS dtVencimento, SUM(co.valor) AS valor, "
              "MAX(CASE WHEN co.status = 'P' AND co.valBaixa = co.valor AND DATE(co.dtBaixa) = DATE(co.dtLancamento) "
              "THEN 0 ELSE 1 END) AS AVista, COALESCE(MAX(tp.tPag), 1) AS tPag, MAX(co.TipoIntegracao) AS "
              "TipoIntegracao, MAX(co.CNPJRedeAdquirente) AS CNPJRedeAdquirente, MAX(co.CodigoBandeira) AS "
              "CodigoBandeira, MAX(co.NumeroAutorizacaoRede) AS NumeroAutorizacaoRede FROM contas co "
              "LEFT JOIN tipo_pg tp ON tp.codTipoPg = co.codTipoPg WHERE co.tpOrigem = 'MOV' AND co.idOrigem = ? "
              "AND COALESCE(co.historico, '') NOT LIKE '%RST:%' AND co.tipo = ? GROUP BY ") +
          grupo + QStringLiteral(" ORDER BY MIN(co.idConta)"),
      {qlonglong(FMov), tipoConta});
  c.refs = Consultar(FConector,
                     QStringLiteral("SELECT tipo, refNFe, cUF, dtEmissao, CNPJ, modelo, serie, nNF, nECF, nCOO "
                                    "FROM notas_referenciadas WHERE idMovimentacao = ? ORDER BY idNotasReferenciadas"),
                     {qlonglong(FMov)});
  while (c.contas.next()) {
    TConta& t = c.lista.Add();
    t.DtVencimento = c.contas.value(QStringLiteral("dtVencimento")).toDate();
    t.Valor = MoedaRaiz(c.contas, "valor");
    t.AVista = TextoRaiz(c.contas, "AVista") == QLatin1String("0");
    // Missing or non-numeric codes take fixed defaults here, so incomplete card data does not stop
    // the build.
    t.TipoPagamento = InteiroOu(TextoRaiz(c.contas, "tPag"), 1);
    t.TipoIntegracao = InteiroOu(TextoRaiz(c.contas, "TipoIntegracao"), 0);
    t.CNPJAdquirente = TextoRaiz(c.contas, "CNPJRedeAdquirente");
    t.CodigoBandeira = InteiroOu(TextoRaiz(c.contas, "CodigoBandeira"), 1);
    t.NumeroAutorizacao = TextoRaiz(c.contas, "NumeroAutorizacaoRede");
  }

  // An NFC-e may go to an unnamed consumer, but an NF-e must name its other party. These checks
  // run before the component's current note is cleared, so a movement refused here leaves the
  // earlier note in place.
  if (!c.nfce && m.value(QStringLiteral("nomePessoa")).isNull())
    throw Exception(QStringLiteral("Informe o destinatário/Remetente."));
  if (m.value(QStringLiteral("idAidf")).isNull()) throw Exception(QStringLiteral("Informe o AIDF."));
  if (Empresa.CodCidade.isEmpty()) throw Exception(QStringLiteral("Informe a cidade do emitente."));

  TNotasFiscais& notas = fVOZaNFe->NotasFiscais();
  // The component holds one note at a time: ChaveNfe and the final write both take item 0.
  // Clearing also ends the life of the previous note, so references to it must not be kept across
  // builds.
  notas.Clear();
  TNFe& nfe = notas.Add().NFe();
  c.nfe = &nfe;
  const bool v400 = fVOZaNFe->Configuracoes().Geral().VersaoDF == ve400;
  const QString uf = TextoRaiz(m, "uf");

  // ---- identification ----
  pcnNFe::TIde& ide = nfe.Ide;
  // The first two digits of a municipality code are its state code, so 3550308 gives 35. The same
  // prefix is compared further down to tell whether both parties are in one state.
  ide.cUF = int(InteiroSimples(Empresa.CodCidade.left(2)));
  const QString chave = TextoRaiz(m, "chaveNFe");
  const QDate dtEmissao = m.value(QStringLiteral("dtEmissao")).toDate();
  // Reusing the code from the stored key keeps the key from changing through a new random part on
  // each rebuild. The random draw runs from 1 to 99999999, since the upper bound is excluded; 0 is
  // avoided because PrecisaNovoCNF reads it as having no code. When fCodigoNumerico is set, it
  // supplies the number instead.
  if (PrecisaNovoCNF(chave, dtEmissao))
    ide.cNF = int(fCodigoNumerico ? fCodigoNumerico() : QRandomGenerator::system()->bounded(1u, 100000000u));
  else
    ide.cNF = int(InteiroSimples(chave.mid(35, 8)));
  ide.natOp = TextoRaiz(m, "natOp");
  ide.serie = int(ConverterInteiro(TextoRaiz(m, "serie"), QStringLiteral("Série")));
  ide.nNF = int(ConverterInteiro(TextoRaiz(m, "numNF"), QStringLiteral("Número NF")));
  ide.dEmi = DataHora(m.value(QStringLiteral("dtEmissao")), m.value(QStringLiteral("hrEmissao")));
  ide.dSaiEnt = DataHora(m.value(QStringLiteral("dtMovimentacao")), m.value(QStringLiteral("hrMovimentacao")));
  ide.hSaiEnt = ide.dSaiEnt;
  // Layout 3.10 has one payment indicator for the whole note, set to term as soon as any account
  // exists. In 4.00 the indicator belongs to each payment and is filled in the payment loop.
  if (fVOZaNFe->Configuracoes().Geral().VersaoDF == ve310) ide.indPag = c.lista.Count() > 0 ? ipPrazo : ipVista;
  ide.tpNF = TextoRaiz(m, "modoMov") == QLatin1String("E") ? tnEntrada : tnSaida;
  // The test for the same state comes first and compares city code prefixes, not the state text.
  // An NFC-e is internal whatever address the consumer has.
  if (c.nfce || TextoRaiz(m, "codCidade").left(2) == Empresa.CodCidade.left(2))
    ide.idDest = doInterna;
  else if (uf.toUpper() == QLatin1String("EX"))
    ide.idDest = doExterior;
  else
    ide.idDest = doInterestadual;
  ide.cMunFG = int(InteiroSimples(Empresa.CodCidade));
  ide.tpImp = c.nfce ? tiNFCe : tiRetrato;
  // Stored codes count from 1 and the enums from 0, hence the minus 1 after each range check:
  // emission type 1 becomes enum value 0. Without the check, a bad number would be cast to a value
  // the enum does not have.
  const std::int64_t tpEmis = ConverterInteiro(TextoRaiz(m, "tpEmissao"), QStringLiteral("Tipo de emissão"));
  if (tpEmis < 1 || tpEmis > 9) throw Exception(QStringLiteral(" Tipo de emissão inválido"));
  ide.tpEmis = TpcnTipoEmissao(tpEmis - 1);
  const std::int64_t fin = ConverterInteiro(TextoRaiz(m, "finNFe"), QStringLiteral("Finalidade"));
  if (fin < 1 || fin > 4) throw Exception(QStringLiteral(" Finalidade inválido"));
  ide.finNFe = TpcnFinalidadeNFe(fin - 1);
  const QString rgIe = TextoRaiz(m, "rgIe");
  const QString cpfCnpj = LimpoRaiz(TextoRaiz(m, "cpfCnpj"));
  // Without a state registration the recipient is a final consumer. An 11-character document is a
  // CPF, and its holder escapes that status only if the registration digits validate for the
  // recipient's state. For other documents any registration text is enough. The result also takes
  // part in the partilha decision below.
  if (c.nfce || LimpoRaiz(rgIe).isEmpty())
    ide.indFinal = cfConsumidorFinal;
  else if (cpfCnpj.size() == 11)
    ide.indFinal = UValidadores::ValidarInscricaoEstadual(ApenasNumeros(rgIe), uf.toUpper()) ? cfNao : cfConsumidorFinal;
  else
    ide.indFinal = cfNao;
  ide.indPres = pcPresencial;
  ide.procEmi = peAplicativoContribuinte;
  ide.verProc = VersaoDoArquivo(QCoreApplication::applicationFilePath());
  // The program version must not be empty in the note, so it falls back from the executable's file
  // version to the application version and then to a constant.
  if (ide.verProc.isEmpty()) ide.verProc = QCoreApplication::applicationVersion();
  if (ide.verProc.isEmpty()) ide.verProc = QStringLiteral("1.0");
  if (ide.tpEmis != teNormal) {
    const QString dh =
        GetConfig(QStringLiteral("InfoGeral"), QStringLiteral("dhEntradaContingencia"), QString(), FConector).toString();
    // Any emission type other than normal needs a start time and a reason. A blank setting means
    // the contingency starts now; text without seconds fails the first format and is accepted by
    // the second; anything else stops the build.
    if (dh.trimmed().isEmpty()) {
      ide.dhCont = Agora();
    } else {
      ide.dhCont = QDateTime::fromString(dh.trimmed(), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
      if (!ide.dhCont.isValid()) ide.dhCont = QDateTime::fromString(dh.trimmed(), QStringLiteral("dd/MM/yyyy HH:mm"));
      if (!ide.dhCont.isValid()) throw Exception(QStringLiteral("'%1' não é uma data e hora válida").arg(dh));
    }
    ide.xJust = GetConfig(QStringLiteral("InfoGeral"), QStringLiteral("motivoContingencia"),
                          QStringLiteral("SEFAZ indisponível"), FConector)
                    .toString();
  }
  while (c.refs.next()) {
    pcnNFe::TNFrefCollectionItem& r = ide.NFref.New();
    // The type decides how the earlier document is identified: 1, 4 and 5 by access key, 2 by the
    // separate fields of a model 1 note, 3 by the ECF and receipt numbers. Type 2 requires numeric
    // state, series and number.
    switch (InteiroOu(TextoRaiz(c.refs, "tipo"), 0)) {
      case 1:
      case 4:
      case 5:
        r.refNFe = TextoRaiz(c.refs, "refNFe");
        break;
      case 2:
        r.RefNF.cUF = int(ConverterInteiro(TextoRaiz(c.refs, "cUF"), QStringLiteral("UF da NF referenciada")));
        r.RefNF.AAMM = c.refs.value(QStringLiteral("dtEmissao")).toDate().toString(QStringLiteral("yyMM"));
        r.RefNF.CNPJ = LimpoRaiz(TextoRaiz(c.refs, "CNPJ"));
        r.RefNF.modelo = 1;
        r.RefNF.serie = int(ConverterInteiro(TextoRaiz(c.refs, "serie"), QStringLiteral("Série da NF referenciada")));
        r.RefNF.nNF = int(ConverterInteiro(TextoRaiz(c.refs, "nNF"), QStringLiteral("Número da NF referenciada")));
        break;
      case 3:
        r.RefECF.modelo = ECFModRef2D;
        r.RefECF.nECF = TextoRaiz(c.refs, "nECF");
        r.RefECF.nCOO = TextoRaiz(c.refs, "nCOO");
        break;
      default:
        break;
    }
  }

  // ---- emitter ----
  pcnNFe::TEmit& emitente = nfe.Emit;
  emitente.CNPJCPF = LimpoRaiz(Empresa.CNPJ);
  emitente.xNome = Empresa.RazaoSocial;
  emitente.EnderEmit.xLgr = Empresa.Logradouro;
  emitente.EnderEmit.nro = Empresa.Numero;
  emitente.EnderEmit.xCpl = Empresa.Complemento;
  emitente.EnderEmit.xBairro = Empresa.Bairro;
  emitente.EnderEmit.cMun = int(InteiroSimples(Empresa.CodCidade));
  emitente.EnderEmit.xMun = Empresa.Cidade;
  emitente.EnderEmit.UF = Empresa.UF;
  // The emitter's postal code must be numeric or the build stops, whereas the recipient's falls
  // back to 0.
  emitente.EnderEmit.CEP = int(InteiroSimples(LimpoSemBrancos(Empresa.CEP)));
  emitente.EnderEmit.fone = LimpoSemBrancos(Empresa.Tel);
  // The registration is sent only when the emitter's document validates as a CNPJ.
  emitente.IE = UValidadores::ValidarCNPJ(emitente.CNPJCPF) ? LimpoRaiz(Empresa.IE) : QString();
  emitente.IEST = TextoRaiz(m, "iest");
  emitente.IM = LimpoRaiz(Empresa.IM);
  emitente.CNAE = LimpoRaiz(Empresa.CNAE);
  if (Empresa.CRT < 1 || Empresa.CRT > 3) throw Exception(QStringLiteral(" CRT inválido"));
  emitente.CRT = TpcnCRT(Empresa.CRT - 1);

  // ---- recipient ----
  pcnNFe::TDest& dest = nfe.Dest;
  const QString rgIeTrim = rgIe.trimmed();
  // The order of these tests matters. Any registration other than blank or exactly "ISENTO" makes
  // a contributor, except on an NFC-e. Of the rest, those without a valid CNPJ are
  // non-contributors. A CNPJ without registration is exempt if the movement carries ICMS-ST, a
  // non-contributor in the emitter's own state or a listed one, and exempt elsewhere. The
  // registration number is sent only for contributors, and partilha needs a non-contributor.
  if (c.nfce)
    dest.indIEDest = inNaoContribuinte;
  else if (!rgIeTrim.isEmpty() && rgIeTrim != QLatin1String("ISENTO"))
    dest.indIEDest = inContribuinte;
  else if (!UValidadores::ValidarCNPJ(TextoRaiz(m, "cpfCnpj")))
    dest.indIEDest = inNaoContribuinte;
  else if (MoedaRaiz(m, "valICMSST") != Currency())
    dest.indIEDest = inIsento;
  else if (uf == Empresa.UF)
    dest.indIEDest = inNaoContribuinte;
  else if (EmListaRaiz(uf, {"AM", "BA", "CE", "GO", "MG", "MS", "MT", "PA", "PE", "RN", "SE", "SP"}))
    dest.indIEDest = inNaoContribuinte;
  else
    dest.indIEDest = inIsento;
  dest.CNPJCPF = cpfCnpj;
  dest.idEstrangeiro.clear();
  dest.xNome = TextoRaiz(m, "nomePessoa");
  // For an NFC-e the address is optional and included only with a 7-digit city code. For an NF-e
  // it is always built, so a missing city code stops the build.
  if (!c.nfce || TextoRaiz(m, "codCidade").size() == 7) {
    pcnNFe::TenderDest& e = dest.EnderDest;
    e.xLgr = TextoRaiz(m, "logradouro");
    e.nro = TextoRaiz(m, "numero");
    e.xCpl = TextoRaiz(m, "complemento");
    e.xBairro = TextoRaiz(m, "bairro");
    e.cMun = int(ConverterInteiro(TextoRaiz(m, "codCidade"), QStringLiteral("Código da cidade do destinatário")));
    e.xMun = TextoRaiz(m, "cidade");
    e.UF = uf;
    e.CEP = InteiroOu(LimpoRaiz(TextoRaiz(m, "cep")), 0);
    if (c.nfce) {
      e.cPais = 1058;
      e.xPais = QStringLiteral("BRASIL");
    } else {
      e.cPais = InteiroOu(TextoRaiz(m, "codPais"), 0);
      e.xPais = TextoRaiz(m, "pais");
      // A person registered with no country whose city is a Brazilian
      // municipality of the city table is in Brazil.
      const QString ufDaCidade = TextoRaiz(m, "ufDaCidade");
      // A country of 0 comes from a null or non-numeric codPais. The tests on "EX" and 9999999
      // keep foreign addresses from being turned into Brazilian ones.
      if (e.cPais == 0 && !ufDaCidade.isEmpty() && ufDaCidade != QLatin1String("EX") &&
          TextoRaiz(m, "codCidade") != QLatin1String("9999999")) {
        e.cPais = 1058;
        e.xPais = QStringLiteral("BRASIL");
      }
    }
    e.fone = LimpoSemBrancos(TextoRaiz(m, "telefone"));
  }
  dest.IE = dest.indIEDest == inContribuinte ? LimpoRaiz(rgIe) : QString();
  dest.Email = TextoRaiz(m, "emial");

  // ---- items ----
  const bool saida = TextoRaiz(m, "modoMov") == QLatin1String("S");
  // The ICMS split between the two states applies only if all three hold: interstate operation,
  // final consumer and non-contributor recipient. All three values were settled above, so this
  // line cannot move before them.
  const bool partilha =
      ide.idDest == doInterestadual && ide.indFinal == cfConsumidorFinal && dest.indIEDest == inNaoContribuinte;
  TConsultaRaiz& i = c.itens;
  while (i.next()) {
    const QString cfop = TextoRaiz(i, "codCfop");
    if (cfop.isEmpty()) throw Exception(QStringLiteral("Informe CFOP do item ") + TextoRaiz(i, "idItem"));
    pcnNFe::TDetCollectionItem& det = nfe.Det.New();
    pcnNFe::TProd& p = det.Prod;
    // The item is already in the list, so the count gives numbers from 1 without gaps, independent
    // of the stored idItem.
    p.nItem = nfe.Det.Count();
    p.cProd = TextoRaiz(i, "idProduto");
    const QString gtin = TextoRaiz(i, "codBarras");
    // Layout 4.00 wants an explicit "SEM GTIN" where there is no valid barcode; for 3.10 the field
    // stays empty.
    p.cEAN = UValidadores::ValidarGTIN(gtin, false) ? gtin : (v400 ? QStringLiteral("SEM GTIN") : QString());
    p.xProd = TextoRaiz(i, "nome");
    p.NCM = TextoRaiz(i, "ncm");
    p.CEST = TextoRaiz(i, "cest");
    p.CFOP = cfop;
    p.uCom = TextoRaiz(i, "un");
    p.qCom = Currency::FromDoubleHalfEven(TCalculo::Arredondamento(MoedaRaiz(i, "qtde").ToDouble(), -3));
    p.vUnCom = TCalculo::Arredondamento(MoedaRaiz(i, "valUn").ToDouble(), -3);
    // The line total is the stored subTotal, not quantity times the rounded unit price, so
    // rounding the price does not move the note's total.
    p.vProd = MoedaRaiz(i, "subTotal");
    // The taxable unit, quantity and price start equal to the commercial ones; the fuel block
    // further down replaces them for one product code.
    p.cEANTrib = p.cEAN;
    p.uTrib = p.uCom;
    p.qTrib = p.qCom;
    p.vUnTrib = p.vUnCom;
    p.vFrete = MoedaRaiz(i, "valFrete");
    p.vSeg = MoedaRaiz(i, "valSeguro");
    p.vDesc = MoedaRaiz(i, "valDesconto");
    p.vOutro = MoedaRaiz(i, "valOutrasDespesas");
    p.IndTot = itSomaTotalNFe;
    // The import declaration is stored once on the movement but repeated in each item, while the
    // addition numbers and manufacturer come from the item itself. Once nDI is filled, the
    // transport and intermediation codes become mandatory.
    if (!TextoRaiz(m, "nDI").isEmpty()) {
      pcnNFe::TDICollectionItem& di = p.DI.New();
      di.nDi = TextoRaiz(m, "nDI");
      di.dDi = DataHora(m.value(QStringLiteral("dDI")), QVariant());
      di.xLocDesemb = TextoRaiz(m, "xLocDesemb");
      di.UFDesemb = TextoRaiz(m, "UFDesemb");
      di.dDesemb = DataHora(m.value(QStringLiteral("dDesemb")), QVariant());
      const std::int64_t via = ConverterInteiro(TextoRaiz(m, "tpViaTransp"), QStringLiteral("tpViaTransp"));
      if (via < 1 || via > 12) throw Exception(QStringLiteral(" tpViaTransp inválido"));
      di.tpViaTransp = TpcnTipoViaTransp(via - 1);
      di.vAFRMM = MoedaRaiz(m, "vAFRMM");
      const std::int64_t inter = ConverterInteiro(TextoRaiz(m, "tpIntermedio"), QStringLiteral("tpIntermedio"));
      if (inter < 1 || inter > 3) throw Exception(QStringLiteral(" tpIntermedio inválido"));
      di.tpIntermedio = TpcnTipoIntermedio(inter - 1);
      di.CNPJ = LimpoRaiz(Empresa.CNPJ);
      di.UFTerceiro = LimpoRaiz(Empresa.UF);
      di.cExportador = QStringLiteral("sem codigo");
      pcnNFe::TAdiCollectionItem& adi = di.adi.New();
      adi.nAdicao = int(ConverterInteiro(TextoRaiz(i, "nAdicao"), QStringLiteral("nAdicao")));
      adi.nSeqAdi = int(ConverterInteiro(TextoRaiz(i, "nSeqAdic"), QStringLiteral("nSeqAdic")));
      adi.cFabricante = TextoRaiz(i, "cFabricante");
      adi.vDescDI = Currency();
    }
    const QString tipo = TextoRaiz(i, "tipo");
    if (tipo == QLatin1String("V")) {
      pcnNFe::TveicProd& v = p.veicProd;
      const QString zero = QStringLiteral("0");
      const int op = PosicaoRaiz(TextoRaiz(i, "veic_tpOperacao").toUpper(), {"1", "2", "3", "0"});
      v.tpOP = op < 0 ? toOutros : TpcnTipoOperacao(op);
      // Text codes with a fixed width are padded with zeros on the left. Years, species and
      // seating go through ConverterInteiro instead, so a vehicle item without them stops the
      // build.
      v.chassi = PreencherEsquerda(TextoRaiz(i, "veic_chassi"), zero, 17);
      v.cCor = PreencherEsquerda(TextoRaiz(i, "veic_codCor"), zero, 4);
      v.xCor = TextoRaiz(i, "veic_descCor");
      v.pot = TextoRaiz(i, "veic_potencia");
      v.Cilin = TextoRaiz(i, "veic_cilindrada");
      v.pesoL = TextoRaiz(i, "pesoLiquido");
      v.pesoB = TextoRaiz(i, "pesoBruto");
      v.nSerie = PreencherEsquerda(TextoRaiz(i, "veic_numSerie"), zero, 9);
      v.tpComb = PreencherEsquerda(TextoRaiz(i, "veic_tpCombustivel"), zero, 2);
      v.nMotor = PreencherEsquerda(TextoRaiz(i, "veic_numMotor"), zero, 21);
      v.CMT = TextoRaiz(i, "veic_cmt");
      v.dist = TextoRaiz(i, "veic_distEntreEixos");
      v.anoMod = int(ConverterInteiro(TextoRaiz(i, "veic_anoModelo"), QStringLiteral("veic_anoModelo")));
      v.anoFab = int(ConverterInteiro(TextoRaiz(i, "veic_anoFabricacao"), QStringLiteral("veic_anoFabricacao")));
      v.tpPint = TextoRaiz(i, "veic_tpPintura");
      v.tpVeic = int(InteiroSimples(PreencherEsquerda(TextoRaiz(i, "veic_tpVeiculo"), zero, 2)));
      v.espVeic = int(ConverterInteiro(TextoRaiz(i, "veic_especieVeiculo"), QStringLiteral("veic_especieVeiculo")));
      v.VIN = QStringLiteral("N");
      v.condVeic = cvAcabado;
      v.cMod = PreencherEsquerda(TextoRaiz(i, "veic_codMarcaModelo"), zero, 6);
      v.cCorDENATRAN = PreencherEsquerda(TextoRaiz(i, "veic_corDENETRAN"), zero, 2);
      v.lota = int(ConverterInteiro(TextoRaiz(i, "veic_lotacao"), QStringLiteral("veic_lotacao")));
      v.tpRest = 0;
    }
    std::int64_t cProdANP = 0;
    if (tipo == QLatin1String("C") || tipo == QLatin1String("G")) {
      const QString anp = TextoRaiz(i, "comb_cProdANP");
      // The name comes from the LEFT JOIN on simp, so it is empty when the ANP code is not in that
      // table.
      if (TextoRaiz(i, "produto").isEmpty())
        throw Exception(QStringLiteral("Informe o nome do produto ANP do código ") + anp);
      pcnNFe::TComb& cb = p.comb;
      // For this code the taxable unit becomes the kilogram while the line's value stays the same.
      // With 2 units of 13 kg at 104.00 each, qTrib is 26 and vUnTrib 8.00, and both ways give
      // 208.00. The weight must be positive because it divides the price.
      if (anp == QLatin1String("210203001")) {
        const Currency peso = MoedaRaiz(i, "pesoLiquido");
        if (peso <= Currency())
          throw Exception(QStringLiteral("Informe o peso líquido do produto ") + p.cProd + QStringLiteral(" - ") +
                          p.xProd);
        p.uTrib = QStringLiteral("KG");
        p.qTrib = peso * p.qCom;
        p.vUnTrib = p.vUnCom / peso.ToDouble();
        cb.vPart = Currency::FromDoubleHalfEven(p.vUnTrib);
        cb.pGLP = MoedaRaiz(i, "comb_pGLP");
        cb.pGNn = MoedaRaiz(i, "comb_pGNn");
        cb.pGNi = MoedaRaiz(i, "comb_pGNi");
      }
      cProdANP = ConverterInteiro(anp, QStringLiteral("comb_cProdANP"));
      cb.cProdANP = int(cProdANP);
      cb.descANP = TextoRaiz(i, "produto");
      cb.CODIF = TextoRaiz(i, "comb_CODIF");
      cb.qTemp = MoedaRaiz(i, "comb_qTemp");
      cb.UFcons = c.nfce ? Empresa.UF : uf;
      cb.CIDE.qBCProd = MoedaRaiz(i, "comb_qBCprod");
      cb.CIDE.vAliqProd = MoedaRaiz(i, "comb_vAliqProd");
      cb.CIDE.vCIDE = MoedaRaiz(i, "comb_vCIDE");
    }
    pcnNFe::TImposto& imp = det.Imposto;
    if (saida) imp.vTotTrib = MoedaRaiz(i, "vIBPTax").RoundABNT(2);

    pcnNFe::TICMS& icms = imp.ICMS;
    // Both codes start empty so that exactly one is filled: the number's size decides which table
    // the text is looked up in. "060" is below 100, so its last two digits "60" are found at
    // position 9 of the CST list. "102" is found at position 1 of the CSOSN list and becomes enum
    // value 2, because the enum values used for these codes start at 1. A two-character "60" is
    // refused.
    icms.CST = cstVazio;
    icms.CSOSN = csosnVazio;
    const QString cst = TextoRaiz(i, "cstICMS");
    const std::int64_t nCst = ConverterInteiro(cst, QStringLiteral("CstICMS"));
    if (nCst < 100) {
      const int pos = PosicaoRaiz(cst.mid(1), {"00", "10", "20", "30", "40", "41", "45", "50", "51", "60", "70", "80",
                                                "81", "90"});
      if (pos < 0 || cst.size() != 3) throw Exception(CstICMSInvalido(cst, det.Prod));
      icms.CST = TpcnCSTIcms(pos);
    } else {
      const int pos = PosicaoRaiz(cst, {"101", "102", "103", "201", "202", "203", "300", "400", "500", "900"});
      if (pos < 0) throw Exception(CstICMSInvalido(cst, det.Prod));
      icms.CSOSN = TpcnCSOSNIcms(pos + 1);
    }
    // This depends on cProdANP from the fuel block. An NFC-e keeps plain CST 60 even for the
    // listed fuels.
    if (!c.nfce && icms.CST == cst60 && CombustivelRepasse60(cProdANP)) icms.CST = cstRep60;
    const std::int64_t orig = ConverterInteiro(TextoRaiz(i, "orig"), QStringLiteral("Orig"));
    if (orig < 0 || orig > 8) throw Exception(QStringLiteral(" Orig inválido"));
    icms.orig = TpcnOrigemMercadoria(orig);
    // The credit fields read the same columns as the item's own ICMS. For CSOSN 101 the amounts
    // are only a credit passed on, so sn101 zeroes the own rate and value below, and the totals
    // leave them out too.
    icms.pCredSN = MoedaRaiz(i, "pICMS");
    icms.vCredICMSSN = MoedaRaiz(i, "vICMS");
    icms.modBC = dbiMargemValorAgregado;
    icms.pRedBC = MoedaRaiz(i, "pRedICMS");
    icms.vBC = MoedaRaiz(i, "bcICMS");
    const bool sn101 = cst == QLatin1String("101");
    icms.pICMS = sn101 ? Currency() : MoedaRaiz(i, "pICMS");
    icms.vICMS = sn101 ? Currency() : MoedaRaiz(i, "vICMS");
    icms.modBCST = dbisPrecoTabelado;
    icms.pMVAST = MoedaRaiz(i, "pAgrICMSST");
    icms.pRedBCST = MoedaRaiz(i, "pRedICMSST");
    icms.vBCST = MoedaRaiz(i, "bcICMSST");
    icms.pICMSST = MoedaRaiz(i, "pICMSST");
    icms.vICMSST = MoedaRaiz(i, "vICMSST");
    // These fields are set to zero explicitly because nothing in the item query feeds them.
    icms.vBCSTRet = icms.vICMSSTRet = icms.vICMSSubstituto = icms.pRedBCEfet = icms.vBCEfet = icms.pICMSEfet =
        icms.vICMSEfet = icms.vBCSTDest = icms.vICMSSTDest = Currency();
    icms.vBCFCP = MoedaRaiz(i, "bcFCP");
    icms.pFCP = MoedaRaiz(i, "pFCP");
    icms.vFCP = MoedaRaiz(i, "vFCP");
    icms.vBCFCPST = MoedaRaiz(i, "bcFCPST");
    icms.pFCPST = MoedaRaiz(i, "pFCPST");
    icms.vFCPST = MoedaRaiz(i, "vFCPST");
    // The rate borne by the final consumer adds the retained FCP rate to the ICMS-ST rate: 18 and
    // 2 give 20.
    if (icms.CST == cst60 || icms.CST == cstRep60 || icms.CSOSN == csosn500)
      icms.pST = MoedaRaiz(i, "pICMSST") + MoedaRaiz(i, "pFCPSTRet");
    icms.vBCFCPSTRet = MoedaRaiz(i, "bcFCPSTRet");
    icms.pFCPSTRet = MoedaRaiz(i, "pFCPSTRet");
    icms.vFCPSTRet = MoedaRaiz(i, "vFCPSTRet");

    if (partilha) {
      pcnNFe::TICMSUFDest& u = imp.ICMSUFDest;
      u.vBCUFDest = MoedaRaiz(i, "bcICMS");
      u.vBCFCPUFDest = u.vBCUFDest;
      u.pFCPUFDest = MoedaRaiz(i, "pFCPUFDest");
      u.pICMSUFDest = MoedaRaiz(i, "pICMSUFDest");
      const bool sulSudeste = EmListaRaiz(Empresa.UF, {"ES", "MG", "RJ", "SP", "PR", "RS", "SC"});
      const bool norteNordeste = EmListaRaiz(uf, {"AC", "AM", "AP", "PA", "RO", "RR", "TO", "AL", "BA", "CE", "MA",
                                                  "PB", "PE", "PI", "RN", "SE", "GO", "MS", "MT"});
      // FromRaw counts ten-thousandths, so 70000 is 7 per cent and 120000 is 12; in the same way a
      // parte of 80 is stored as 800000.
      u.pICMSInter = Currency::FromRaw(sulSudeste && norteNordeste ? 70000 : 120000);
      const int ano = Agora().date().year();
      const int parte = ano == 2015 ? 20 : ano == 2016 ? 40 : ano == 2017 ? 60 : ano == 2018 ? 80 : 100;
      u.pICMSInterPart = Currency::FromRaw(parte * 10000LL);
      // The difference between the two rates is split by parte, which follows the current year.
      // For a base of 1000.00, 18 per cent at the destination and 12 interstate, the difference is
      // 60.00: with parte 80 the destination gets 48.00 and the origin 12.00, with parte 100 the
      // destination gets it all. A destination rate of 0 would give a negative difference, so both
      // amounts are then zero.
      const double base = u.vBCUFDest.ToDouble();
      u.vFCPUFDest = Currency::FromDoubleHalfEven(base * u.pFCPUFDest.ToDouble() / 100);
      const double dif = base * (u.pICMSUFDest - u.pICMSInter).ToDouble() / 100;
      const bool comAliquota = u.pICMSUFDest > Currency();
      u.vICMSUFDest = comAliquota ? Currency::FromDoubleHalfEven(dif * parte / 100) : Currency();
      u.vICMSUFRemet = comAliquota ? Currency::FromDoubleHalfEven(dif * (100 - parte) / 100) : Currency();
    }

    const QString cstIPI = TextoRaiz(i, "cstIPI");
    // A stored -1 means the item has no IPI and leaves the group untouched. A blank code is not
    // the same thing: it fails the conversion and stops the build.
    if (ConverterInteiro(cstIPI, QStringLiteral("CstIPI")) != -1) {
      const int pos = PosicaoRaiz(cstIPI, {"00", "49", "50", "99", "01", "02", "03", "04", "05", "51", "52", "53",
                                           "54", "55"});
      if (pos < 0) throw Exception(QStringLiteral(" CstIPI inválido"));
      imp.IPI.cEnq = QStringLiteral("999");
      imp.IPI.CST = TpcnCstIpi(pos);
      imp.IPI.vBC = MoedaRaiz(i, "bcIPI");
      imp.IPI.pIPI = MoedaRaiz(i, "pIPI");
      imp.IPI.vIPI = MoedaRaiz(i, "vIPI");
    }
    // A CFOP beginning with 3 is an entry from abroad, so only those items carry import tax.
    if (cfop.startsWith(QLatin1Char('3'))) {
      imp.II.vBc = MoedaRaiz(i, "bcII");
      imp.II.vDespAdu = MoedaRaiz(i, "vDespAdu");
      imp.II.vII = MoedaRaiz(i, "vII");
      imp.II.vIOF = MoedaRaiz(i, "vIOF");
    }
    // PIS and COFINS share this list, so the order has to match both enums.
    static const std::initializer_list<const char*> cstsPisCofins = {
        "01", "02", "03", "04", "05", "06", "07", "08", "09", "49", "50", "51", "52", "53", "54", "55", "56",
        "60", "61", "62", "63", "64", "65", "66", "67", "70", "71", "72", "73", "74", "75", "98", "99"};
    const int pis = PosicaoRaiz(TextoRaiz(i, "cstPIS"), cstsPisCofins);
    if (pis < 0) throw Exception(QStringLiteral(" CstPIS inválido"));
    imp.PIS.CST = TpcnCstPis(pis);
    imp.PIS.vBC = MoedaRaiz(i, "bcPIS");
    imp.PIS.pPIS = MoedaRaiz(i, "pPIS");
    imp.PIS.vPIS = MoedaRaiz(i, "vPIS");
    const int cofins = PosicaoRaiz(TextoRaiz(i, "cstCOFINS"), cstsPisCofins);
    if (cofins < 0) throw Exception(QStringLiteral(" CstCOFINS inválido"));
    imp.COFINS.CST = TpcnCstCofins(cofins);
    imp.COFINS.vBC = MoedaRaiz(i, "bcCOFINS");
    imp.COFINS.pCOFINS = MoedaRaiz(i, "pCOFINS");
    imp.COFINS.vCOFINS = MoedaRaiz(i, "vCOFINS");
    det.infAdProd = TextoRaiz(i, "infAdicionais");
  }

  // ---- totals ----
  pcnNFe::TICMSTot& t = nfe.Total.ICMSTot;
  // Totals are summed from the items just built, not read from the movement, so they agree with
  // the lines in the same XML.
  for (int k = 0; k < nfe.Det.Count(); ++k) {
    const pcnNFe::TDetCollectionItem& d = nfe.Det[k];
    const pcnNFe::TICMS& ic = d.Imposto.ICMS;
    t.vBC += ic.vBC;
    if (ic.CSOSN != csosn101) t.vICMS += ic.vICMS;
    t.vFCPUFDest += d.Imposto.ICMSUFDest.vFCPUFDest;
    t.vICMSUFDest += d.Imposto.ICMSUFDest.vICMSUFDest;
    t.vICMSUFRemet += d.Imposto.ICMSUFDest.vICMSUFRemet;
    t.vFCP += ic.vFCP;
    t.vBCST += ic.vBCST;
    t.vFCPST += ic.vFCPST;
    t.vFCPSTRet += ic.vFCPSTRet;
    t.vST += ic.vICMSST;
    t.vProd += d.Prod.vProd;
    t.vFrete += d.Prod.vFrete;
    t.vSeg += d.Prod.vSeg;
    t.vDesc += d.Prod.vDesc;
    t.vOutro += d.Prod.vOutro;
    t.vII += d.Imposto.II.vII;
    t.vIPI += d.Imposto.IPI.vIPI;
    t.vPIS += d.Imposto.PIS.vPIS;
    t.vCOFINS += d.Imposto.COFINS.vCOFINS;
    // The item's own ICMS, PIS and COFINS are not added because the price already contains them.
    // Goods of 100.00 with ST 10.00, FCP-ST 2.00, discount 5.00, freight 8.00 and IPI 5.00
    // contribute 120.00.
    t.vNF += d.Prod.vProd + ic.vICMSST + ic.vFCPST - d.Prod.vDesc + d.Prod.vFrete + d.Prod.vSeg + d.Prod.vOutro +
             d.Imposto.IPI.vIPI + d.Imposto.II.vII;
    t.vTotTrib += d.Imposto.vTotTrib;
  }
  t.vICMSDeson = Currency();

  // ---- transport ----
  pcnNFe::TTransp& tr = nfe.Transp;
  if (c.nfce) {
    tr.modFrete = mfSemFrete;
  } else {
    // A missing mode reads as 5, which like any value outside 0 to 4 becomes no freight. Modes up
    // to mfContaTerceiros, by enum order, require the carrier's document, and any mode with
    // freight requires a numeric volume count.
    const int mod = InteiroOu(TextoRaiz(m, "modFrete"), 5);
    tr.modFrete = mod >= 0 && mod <= 4 ? TpcnModalidadeFrete(mod) : mfSemFrete;
    if (tr.modFrete <= mfContaTerceiros && TextoRaiz(m, "cpfCnpjTransp").trimmed().isEmpty())
      throw Exception(QStringLiteral("Informe os dados do Transportador"));
    if (tr.modFrete != mfSemFrete) {
      tr.Transporta.CNPJCPF = LimpoRaiz(TextoRaiz(m, "cpfCnpjTransp"));
      tr.Transporta.xNome = TextoRaiz(m, "transportador");
      tr.Transporta.IE = LimpoRaiz(TextoRaiz(m, "rgIeTransp"));
      tr.Transporta.xEnder = TextoRaiz(m, "enderecoTransp");
      tr.Transporta.xMun = TextoRaiz(m, "cidadeTransp");
      tr.Transporta.UF = TextoRaiz(m, "UfTransp");
      pcnNFe::TVolCollectionItem& vol = tr.Vol.New();
      vol.qVol = int(ConverterInteiro(TextoRaiz(m, "qtdeVolumes"), QStringLiteral("qtdeVolumes")));
      vol.esp = TextoRaiz(m, "especieVolumes");
      vol.marca = TextoRaiz(m, "marcaVolumes");
      vol.nVol = TextoRaiz(m, "numeracaoVolumes");
      vol.pesoL = MoedaRaiz(m, "pesoL");
      vol.pesoB = MoedaRaiz(m, "pesoB");
    }
  }

  // ---- export ----
  if (!TextoRaiz(m, "UFSaidaPais").trimmed().isEmpty() && !TextoRaiz(m, "xLocExporta").trimmed().isEmpty()) {
    // Exit state and place must both be filled; with only one of them the export group stays
    // empty.
    nfe.exporta.UFSaidaPais = TextoRaiz(m, "UFSaidaPais");
    nfe.exporta.xLocExporta = TextoRaiz(m, "xLocExporta");
    nfe.exporta.xLocDespacho = TextoRaiz(m, "xLocDespacho");
  }

  // ---- billing and payments ----
  TLstContas& lista = c.lista;
  if (lista.Count() > 0) {
    // The accounts are adjusted here, after the totals and before anything reads Valor, so that
    // duplicates and payments carry the same corrected amounts.
    lista.TotalDesconto = t.vDesc;
    lista.TotalNota = t.vNF;
    if (lista.GetTotalConta() != lista.GetLiquidoNota()) lista.RatiarContas();
    if (!c.nfce) {
      nfe.Cobr.Fat.nFat = QString::number(FMov);
      nfe.Cobr.Fat.vOrig = lista.GetBrutoNota();
      nfe.Cobr.Fat.vDesc = lista.TotalDesconto;
      nfe.Cobr.Fat.vLiq = lista.GetLiquidoNota();
      for (int k = 0; k < lista.Count(); ++k) {
        pcnNFe::TDupCollectionItem& dup = nfe.Cobr.Dup.New();
        // Duplicates are numbered from 1 with three digits: 001, 002, 003.
        dup.nDup = QStringLiteral("%1").arg(k + 1, 3, 10, QLatin1Char('0'));
        dup.dVenc = DataHora(lista.Items(k).DtVencimento, QVariant());
        dup.vDup = lista.Items(k).Valor;
      }
    }
  }
  for (int k = 0; k < lista.Count(); ++k) {
    const TConta& ct = lista.Items(k);
    pcnNFe::TpagCollectionItem& pg = nfe.pag.New();
    // An unlisted payment code is declared as other instead of stopping the build. Code "10" is at
    // position 5, so the cast follows the list and not the number itself.
    const int forma = PosicaoRaiz(QString::number(ct.TipoPagamento),
                                  {"1", "2", "3", "4", "5", "10", "11", "12", "13", "14", "15", "90", "99"});
    pg.tPag = forma < 0 ? fpOutro : TpcnFormaPagamento(forma);
    pg.indPag = ct.AVista ? ipVista : ipPrazo;
    pg.vPag = ct.Valor;
    // Acquirer, brand and authorisation are passed on only for credit and debit cards; for other
    // forms the stored values are ignored.
    if (pg.tPag == fpCartaoCredito || pg.tPag == fpCartaoDebito) {
      pg.tpIntegra = ct.TipoIntegracao >= 0 && ct.TipoIntegracao <= 2 ? TtpIntegra(ct.TipoIntegracao) : tiNaoInformado;
      pg.CNPJ = ct.CNPJAdquirente;
      const int band =
          PosicaoRaiz(QString::number(ct.CodigoBandeira), {"1", "2", "3", "4", "5", "6", "7", "8", "9", "99"});
      pg.tBand = band < 0 ? bcOutros : TpcnBandeiraCartao(band);
      pg.cAut = ct.NumeroAutorizacao;
    }
  }
  // The note needs at least one payment entry even when the movement has no accounts. Adjustments
  // and returns declare no payment with a value of zero; any other purpose is taken as cash for
  // the whole note.
  if (nfe.pag.Count() == 0) {
    pcnNFe::TpagCollectionItem& pg = nfe.pag.New();
    if (ide.finNFe == fnAjuste || ide.finNFe == fnDevolucao) {
      pg.tPag = fpSemPagamento;
      pg.vPag = Currency();
    } else {
      pg.tPag = fpDinheiro;
      pg.vPag = t.vNF;
    }
  }

  // ---- additional information and technical responsible ----
  nfe.InfAdic.infAdFisco = TextoRaiz(m, "infAdFisco");
  nfe.InfAdic.infCpl = TextoRaiz(m, "infCpl");
  // The technical contact is filled only for emitters in these states and comes entirely from the
  // settings, where a missing entry gives an empty field.
  if (EmListaRaiz(Empresa.UF, {"PE", "TO", "SC", "PR", "MS", "AM"})) {
    auto cfg = [this](const char* chave) {
      return GetConfig(QStringLiteral("NFe"), QString::fromLatin1(chave), QString(), FConector).toString();
    };
    nfe.infRespTec.CNPJ = cfg("RespTecCNPJ");
    nfe.infRespTec.xContato = cfg("RespTecContato");
    nfe.infRespTec.email = cfg("RespTecEmail");
    nfe.infRespTec.fone = cfg("RespTecFone");
    nfe.infRespTec.idCSRT = 0;
    nfe.infRespTec.hashCSRT.clear();
  }

  // The file is named after the access key, so the XML is generated before ChaveNfe is asked for
  // it.
  notas.GerarNFe();
  fFileName = PastaArquivos() + QLatin1Char('/') + ChaveNfe() + QStringLiteral("-nfe.xml");
  // Rebuilding a movement whose key has not changed gives the same path, so the earlier file is
  // removed before writing. If there is none, remove just returns false.
  QFile::remove(fFileName);
  notas.Items(0).GravarXML(fFileName, QString());
}
