/*
 * Gathers the services waiting to be sent into a list of RPS with a header, then writes both as
 * one UTF-8 text file. LerNoBD has to run first: it locks the waiting services, walks them side by
 * side with their numbered items, builds one TRpsDTL per item and changes the status of the
 * services it took. GravarArquivo then works only from memory, with fCabecalho and fListaRPS.
 * Locks and status changes live in the transaction open on fConector, so that connection must not
 * be in autocommit.
 */
#include "documents/nfse/UEnvioNFSe.h"

#include "core/Dialogos.h"
#include "core/UColunasRegistro.h"
#include "core/UFuncoesBanco.h"
#include "core/UGetSerial.h"
#include "core/UString.h"
#include "voza/base/VOZaUtilBytes.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

#include <cmath>

namespace {

constexpr int kMaximoRpsPorLote = 999;

// A service stored without a status (as the service screen once did) has
// never been sent: it waits, as the column's default "A" says.
// The services waiting to be sent, locked until the batch is committed or
// undone: a cancel at the counter meanwhile waits and then finds the service
// sent, instead of being lost under a line sent as issued.
const char* const kSqlTravarPendentes = "SELECT idServico FROM servicos WHERE IFNULL(statusRps, 'A') = 'A' FOR UPDATE";

// A service goes in the batch once every line that is still to be reported
// as issued has its RPS number; until then it waits, and a line without a
// number of a cancelled service (or a cancelled line) has nothing to report.
const char* const kSqlServicosPendentes =
    "SELECT s.idServico, s.dtEmissao, COUNT(*) AS qtdeItens "
    "FROM servicos AS s JOIN servicos_itens AS i ON i.idServico = s.idServico "
    "WHERE IFNULL(s.statusRps, 'A') = 'A' AND i.numRps IS NOT NULL "
    "AND (IFNULL(s.cancelado, 'N') = 'S' OR NOT EXISTS (SELECT 1 FROM servicos_itens AS f "
    "WHERE f.idServico = s.idServico AND f.numRps IS NULL AND IFNULL(f.cancelado, 'N') <> 'S')) "
    "GROUP BY s.idServico, s.dtEmissao ORDER BY s.idServico";

// The order by idServico must match kSqlServicosPendentes, since LerServicos walks both results
// together. Numbered items of a service that still waits for another number come out here too and
// are passed over there. The left joins keep an item without product or person, which qtdeItens
// has already counted. The service's reason for cancelling wins over the item's.
const char* const kSqlItensServico =
    "SELECT i.idServico, i.idItem, p.pSN, p.idCnae, p.codServico, p.nome, s.dtEmissao, s.issRetido, i.codVerRps, "
    "i.vCOFINS, i.deducoes, i.descCondicional, i.descIncondicional, i.obs, i.outrasRetencoes, i.vPIS, i.vIRRF, "
    "i.vINSS, i.vCSLL, i.numRps, i.qtde, i.valUn, t.codCidade, t.bairro, t.cep, t.cpfCnpj, t.complemento, t.email, "
    "t.logradouro, t.razaoSocial, t.numero, t.tel, "
    "CASE WHEN s.cancelado = 'S' OR i.cancelado = 'S' THEN 'S' ELSE 'N' END AS cancelado, "
    "CASE WHEN IFNULL(s.motivoCancelamento, '') <> '' THEN s.motivoCancelamento "
    "ELSE IFNULL(i.motivoCancelamento, '') END AS motivoCancelamento "
    "FROM servicos_itens AS i JOIN servicos AS s ON s.idServico = i.idServico "
    "LEFT JOIN produtos AS p ON p.idProduto = i.idProduto "
    "LEFT JOIN pessoas AS t ON t.idPessoa = s.idPessoa "
    "WHERE IFNULL(s.statusRps, 'A') = 'A' AND i.numRps IS NOT NULL "
    "ORDER BY i.idServico, i.numRps";

// qtdeItens counts numbered items only, so it is the number of RPS the service adds and can be
// held against the limit before its rows are read.
struct TServicoPendente {
  qint64 id = 0;
  QDate emissao;
  int qtdeItens = 0;
};


// The columns of the item query by position, found once by name.
class TLinhaItemRps {
 public:
  // The names in the constructor follow this same order, with kColunas last as their count; a
  // column added or moved here must be added or moved there too.
  enum Coluna {
    idServico, idItem, pSN, idCnae, codServico, nome, issRetido, codVerRps, vCOFINS, deducoes, descCondicional,
    descIncondicional, obs, outrasRetencoes, vPIS, vIRRF, vINSS, vCSLL, numRps, qtde, valUn, codCidade, bairro, cep,
    cpfCnpj, complemento, email, logradouro, razaoSocial, numero, tel, cancelado, motivoCancelamento, kColunas
  };
  // Built after the query has run, because the positions come from its result record; a name the
  // SELECT lacks gets -1.
  explicit TLinhaItemRps(const QSqlQuery& q) : fQ(q) {
    static const char* const nomes[kColunas] = {
        "idServico", "idItem", "pSN", "idCnae", "codServico", "nome", "issRetido", "codVerRps", "vCOFINS", "deducoes",
        "descCondicional", "descIncondicional", "obs", "outrasRetencoes", "vPIS", "vIRRF", "vINSS", "vCSLL", "numRps",
        "qtde", "valUn", "codCidade", "bairro", "cep", "cpfCnpj", "complemento", "email", "logradouro", "razaoSocial",
        "numero", "tel", "cancelado", "motivoCancelamento"};
    const QSqlRecord r = q.record();
    for (int c = 0; c < kColunas; ++c) fIndice[c] = r.indexOf(QLatin1String(nomes[c]));
  }
  QVariant Valor(Coluna c) const { return fQ.value(fIndice[c]); }
  QString Texto(Coluna c) const { return Valor(c).toString(); }
  Currency Moeda(Coluna c) const { return MoedaDoBanco(Valor(c)); }

 private:
  // Each read takes the row the query stands on at that moment, so one object serves the whole
  // loop, and the query has to outlive it.
  const QSqlQuery& fQ;
  int fIndice[kColunas] = {};
};

[[noreturn]] void EnvioErroBanco(const QSqlQuery& q) { throw Exception(TextoDoErro(q.lastError())); }

// Fills one RPS from the current row, the service's date and the provider. A setter may refuse a
// value, such as a CEP of the wrong size; LerServicos catches that and names the RPS and item.
void PreencherRps(TRpsDTL& r, const TLinhaItemRps& q, const QDate& d, const TEmpresa& fPrestador) {
  using enum TLinhaItemRps::Coluna;
  r.SetAliquotaSN(q.Moeda(pSN));
  r.SetInsentivoCultural(false);
  r.SetINSS(q.Moeda(vINSS));
  r.Cancelado = q.Texto(cancelado) == QLatin1String("S");
  r.SetCNAE(q.Texto(idCnae));
  r.SetNFSeCodVer(q.Texto(codVerRps));
  r.SetCOFINS(q.Moeda(vCOFINS));
  r.SetCSLL(q.Moeda(vCSLL));
  r.SetDataEmissao(d);
  r.SetDeducoes(q.Moeda(deducoes));
  r.SetDescontoCondicional(q.Moeda(descCondicional));
  r.SetDescontoIncondicional(q.Moeda(descIncondicional));
  r.SetIRRF(q.Moeda(vIRRF));
  r.SetISSRetido(q.Texto(issRetido) == QLatin1String("S"));
  r.SetCidade(fPrestador.CodCidade);
  r.SetLogradouro(fPrestador.Logradouro);
  r.SetCodigoUF(fPrestador.CodCidade.left(2));
  r.SetMotivoCancelamento(q.Texto(motivoCancelamento));
  const QString cidadeTomador = q.Texto(codCidade);
  // Compared as text: a taker without a city counts as outside the municipality when the provider
  // has one.
  r.SetNaturezaOperacao(cidadeTomador == fPrestador.CodCidade ? TTributacao::tNoMunicipio
                                                              : TTributacao::tForaMunicipio);
  r.SetSimplesNacional(fPrestador.CRT == 1 || fPrestador.CRT == 2);
  r.SetObservacao(q.Texto(obs));
  r.SetOutrasRetencoes(q.Moeda(outrasRetencoes));
  r.SetPIS(q.Moeda(vPIS));
  r.SetRegimeTributacao(RegimeDoPrestador(fPrestador.TributacaoIss));
  r.SetRPSNumero(q.Valor(numRps).toInt());
  r.SetServicoCodigo(q.Texto(codServico));
  r.SetDescricao(q.Texto(nome));
  // Rounded to a whole number, halves to the even one under the default rounding mode: 2.5 gives 2
  // and 3.5 gives 4.
  r.SetQuantidade(int(std::nearbyint(q.Moeda(qtde).ToDouble())));
  r.SetValorUnitario(q.Moeda(valUn));
  TTomadorDTL& t = r.Tomador();
  t.SetBairro(q.Texto(bairro));
  t.SetCEP(q.Texto(cep));
  t.SetCidade(cidadeTomador);
  t.SetCpfCnpj(q.Texto(cpfCnpj));
  t.SetComplemento(q.Texto(complemento));
  t.SetEMail(q.Texto(email));
  t.SetLogradouro(q.Texto(logradouro));
  t.SetNome(q.Texto(razaoSocial));
  t.SetNumero(q.Texto(numero));
  t.SetTelefone(Direita(q.Texto(tel), 10));
  t.SetUF(cidadeTomador.left(2));
}

}  // namespace

TRegimeTributacao RegimeDoPrestador(int tributacaoIss) {
  using enum TRegimeTributacao;
  switch (tributacaoIss) {
    case 1: return rtNormal;
    case 2: return rtEstimativa;
    case 3: return rtImuneIsento;
    case 4: return rtNaoIncidente;
    case 5: return rtImuneIsento;
    case 6: return rtMEI;
    case 7: return rtSimplesNacional;
    default: throw Exception(QStringLiteral("Informe o regime tributário do prestador"));
  }
}

TEnvio::TEnvio() : fCabecalho(std::make_unique<TEnvioDTL>()), fListaRPS(std::make_unique<TListaRPS>()) {}

void TEnvio::LerNoBD() {
  try {
    LerServicos();
  } catch (const std::exception& e) {
    // The marks of a gathering that stopped never become durable.
    fConector.rollback();
    RelancarComLog(QStringLiteral("TEnvio.LerNoBD"), e);
  }
}

void TEnvio::LerServicos() {
  Informar(QStringLiteral("Abrindo tabelas"));
  std::vector<TServicoPendente> servicos;
  {
    QSqlQuery q(fConector);
    if (!q.exec(QString::fromLatin1(kSqlTravarPendentes))) EnvioErroBanco(q);
    if (!q.exec(QString::fromLatin1(kSqlServicosPendentes))) EnvioErroBanco(q);
    while (q.next())
      servicos.push_back({q.value(0).toLongLong(), q.value(1).toDate(), q.value(2).toInt()});
  }
  // Every numbered item of those services in one pass, grouped by service.
  QSqlQuery itens(fConector);
  // Decimals come as text instead of double, so amounts reach MoedaDoBanco without binary
  // rounding. Both settings have to be made before exec.
  itens.setNumericalPrecisionPolicy(QSql::HighPrecision);
  itens.setForwardOnly(true);
  if (!itens.exec(QString::fromLatin1(kSqlItensServico))) EnvioErroBanco(itens);
  const TLinhaItemRps linha(itens);
  // Tells whether a row is waiting to be used. For each service, rows with a smaller id are passed
  // over and rows with its own id consumed. If service 3 waits for a number and service 4 is
  // ready, the rows of 3 are dropped on reaching 4.
  bool haLinha = itens.next();
  const auto servicoDaLinha = [&linha] { return linha.Valor(TLinhaItemRps::idServico).toLongLong(); };

  Informar(QStringLiteral("Lendo NFSe(s) pendente(s)"));
  IniciarProgresso(0, int(servicos.size()), 0);
  // primeira also fixes the month of the batch. With 2019-03-10, 2019-04-02, 2019-03-25 and
  // 2020-03-01, April is left out and the range becomes 2019-03-10 to 2020-03-01, as only the
  // month number is compared.
  QDate primeira, ultima;
  // Sent: a service with an RPS issued; reported: one whose every RPS went
  // as cancelled, which the municipality gives nothing back for.
  QVariantList enviados, cancelados;
  for (const TServicoPendente& s : servicos) {
    if (!s.emissao.isValid()) {
      Mensagem(QStringLiteral("A data de emissão do serviço de ID %1 esta em brando.").arg(s.id),
               QStringLiteral("Envio de RPS"), MB::OK | MB::ICONINFORMATION);
      // Leaves before any mark is made and before the header is filled; its quantity stays zero,
      // so GravarArquivo writes nothing even with RPS already in the list.
      return;
    }
    // A service is not split over two batches. With 996 RPS gathered, 3 places remain, and a
    // service of 5 ends the gathering for the later ones too; a first service of 1000 leaves the
    // batch empty.
    if (s.qtdeItens > kMaximoRpsPorLote - fListaRPS->Count()) break;
    while (haLinha && servicoDaLinha() < s.id) haLinha = itens.next();
    // Skips this service without ending the loop, since later ones may be of the batch's month. It
    // gets no mark and stays waiting.
    if (primeira.isValid() && s.emissao.month() != primeira.month()) continue;
    const QDate d = s.emissao;
    if (!primeira.isValid() || primeira > d) primeira = d;
    if (!ultima.isValid() || ultima < d) ultima = d;
    bool emitido = false;
    for (; haLinha && servicoDaLinha() == s.id; haLinha = itens.next()) {
      auto r = std::make_unique<TRpsDTL>();
      // Called outside the try so that a bad setting raises its own message, not one that blames
      // an RPS and item.
      RegimeDoPrestador(fPrestador.TributacaoIss);  // the provider's setting, not the line's
      try {
        PreencherRps(*r, linha, d, fPrestador);
      } catch (const std::exception& e) {
        // Which line the user has to correct, in the words of the rule it broke.
        throw Exception(QStringLiteral("O RPS %1 (item %2 do serviço de ID %3) não pode ir no lote: %4.\r"
                                           "Corrija os dados e grave o lote novamente.")
                            .arg(linha.Texto(TLinhaItemRps::numRps), linha.Texto(TLinhaItemRps::idItem))
                            .arg(s.id)
                            .arg(MensagemDe(e)));
      }
      // Read before the move below, which empties r. One issued RPS is enough for the service to
      // count as sent.
      emitido = emitido || !r->Cancelado;
      fListaRPS->Add(std::move(r));
    }
    (emitido ? enviados : cancelados) << s.id;
    PassoProgresso();
  }
  // The gathered services marked, each only while it is still waiting.
  MarcarServicos(enviados, QStringLiteral("E"));
  MarcarServicos(cancelados, QStringLiteral("C"));
  if (fListaRPS->Count() == 0) return;
  Informar(QStringLiteral("Montando cabeçalho"));
  fCabecalho->SetVersao(QStringLiteral("1.0.0"));
  fCabecalho->SetDataInicio(primeira);
  fCabecalho->SetDataFim(ultima);
  fCabecalho->SetQuantidade(fListaRPS->Count());
  fCabecalho->SetProcessamento(TTipoProcessamento::tpProducao);
  Informar(QStringLiteral("Leitura concluída"));
}

// Changes all the services in one statement and compares the rows changed with the ids given. The
// ids must therefore be distinct, and an empty list returns early because IN () is not valid SQL.
void TEnvio::MarcarServicos(const QVariantList& ids, const QString& status) {
  if (ids.isEmpty()) return;
  QSqlQuery marca(fConector);
  if (!marca.prepare(QStringLiteral("UPDATE servicos SET statusRps = ? WHERE IFNULL(statusRps, 'A') = 'A' AND idServico IN (") +
                     Marcadores(int(ids.size())) + QLatin1Char(')')))
    EnvioErroBanco(marca);
  marca.bindValue(0, status);
  for (qsizetype i = 0; i < ids.size(); ++i) marca.bindValue(int(i) + 1, ids[i]);
  if (!marca.exec()) EnvioErroBanco(marca);
  if (marca.numRowsAffected() != ids.size())
    throw Exception(QStringLiteral("Serviços do lote foram alterados por outra estação; tente novamente."));
}

// Takes the first and last RPS by position in the list, not the smallest and largest number, and
// needs at least one. Numbers are padded to seven digits: 101 becomes 0000101.
QString TEnvio::NomeArquivo() const {
  const auto numero = [](int n) { return PreencherEsquerda(QString::number(n), QStringLiteral("0"), 7); };
  const int ultimo = fListaRPS->Count() - 1;
  return QStringLiteral("RPS_de_") + numero(fListaRPS->GetObject(0)->RPSNumero()) + QStringLiteral("_a_") +
         numero(fListaRPS->GetObject(ultimo)->RPSNumero()) + QStringLiteral(".txt");
}

bool TEnvio::GravarArquivo(const QString& Pasta) {
  // The quantity is checked besides the list because a gathering stopped by a missing date can
  // leave RPS in the list without a filled header.
  if (fCabecalho->Quantidade() == 0 || fListaRPS->Count() == 0) {
    Informar(QStringLiteral("Sem NFEs pendentes."), true);
    return false;
  }
  try {
    Informar(QStringLiteral("Criando arquivo de envio"));
    const QString arquivo = Pasta + NomeArquivo();
    QByteArray conteudo("\xEF\xBB\xBF");
    const auto linha = [&conteudo](const QString& texto) {
      conteudo += texto.toUtf8();
      conteudo += "\r\n";
    };
    Informar(QStringLiteral("Escrevendo cabeçalho"));
    linha(fCabecalho->ToString());
    Informar(QStringLiteral("Escrevendo NFSe(s)"));
    IniciarProgresso(0, fListaRPS->Count(), 0);
    for (int i = 0; i < fListaRPS->Count(); ++i) {
      linha(fListaRPS->GetObject(i)->ToString());
      PassoProgresso();
    }
    // Reached only once every line is built, so an RPS that fails in ToString leaves no partial
    // file.
    GravarArquivoInteiro(arquivo, conteudo);
    Informar(QStringLiteral("Criação do arquivo de envio concluida"));
    return true;
  } catch (const std::exception& e) {
    RelancarComLog(QStringLiteral("TEnvio.GravarArquivo"), e);
  }
}
