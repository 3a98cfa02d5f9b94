#include "documents/nfse/UEnvioNFSe.h"

#include "core/Dialogos.h"
#include "core/UFuncoesBanco.h"
#include "core/UString.h"
#include "voza/base/VOZaUtilBytes.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <cmath>

namespace {

constexpr int kMaximoRpsPorLote = 999;

const char* const kSqlServicosPendentes =
    "SELECT s.idServico, s.dtEmissao, COUNT(*) AS qtdeItens "
    "FROM servicos AS s JOIN servicos_itens AS i ON i.idServico = s.idServico "
    "WHERE s.statusRps = 'A' AND i.numRps IS NOT NULL "
    "GROUP BY s.idServico, s.dtEmissao ORDER BY s.idServico";

const char* const kSqlItensServico =
    "SELECT p.pSN, p.idCnae, p.codServico, p.nome, s.dtEmissao, s.issRetido, i.codVerRps, i.vCOFINS, "
    "i.deducoes, i.descCondicional, i.descIncondicional, i.obs, i.outrasRetencoes, i.vPIS, i.vIRRF, i.vINSS, "
    "i.vCSLL, i.numRps, i.qtde, i.valUn, t.codCidade, t.bairro, t.cep, t.cpfCnpj, t.complemento, t.email, "
    "t.logradouro, t.razaoSocial, t.numero, t.tel, "
    "CASE WHEN s.cancelado = 'S' OR i.cancelado = 'S' THEN 'S' ELSE 'N' END AS cancelado, "
    "CASE WHEN IFNULL(s.motivoCancelamento, '') <> '' THEN s.motivoCancelamento "
    "ELSE IFNULL(i.motivoCancelamento, '') END AS motivoCancelamento "
    "FROM servicos_itens AS i JOIN servicos AS s ON s.idServico = i.idServico "
    "LEFT JOIN produtos AS p ON p.idProduto = i.idProduto "
    "LEFT JOIN pessoas AS t ON t.idPessoa = s.idPessoa "
    "WHERE i.idServico = ? ORDER BY i.numRps";

struct TServicoPendente {
  qint64 id = 0;
  QDate emissao;
  int qtdeItens = 0;
};

QString EnvioTexto(const QSqlQuery& q, const char* coluna) { return q.value(QLatin1String(coluna)).toString(); }
Currency EnvioMoeda(const QSqlQuery& q, const char* coluna) { return MoedaDoBanco(q.value(QLatin1String(coluna))); }

[[noreturn]] void EnvioErroBanco(const QSqlQuery& q) { throw Exception(TextoDoErro(q.lastError())); }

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
    throw Exception(Exception::Rethrown(QStringLiteral("TEnvio.LerNoBD"), e));
  }
}

void TEnvio::LerServicos() {
  Informar(QStringLiteral("Abrindo tabelas"));
  std::vector<TServicoPendente> servicos;
  {
    QSqlQuery q(fConector);
    if (!q.exec(QString::fromLatin1(kSqlServicosPendentes))) EnvioErroBanco(q);
    while (q.next())
      servicos.push_back({q.value(0).toLongLong(), q.value(1).toDate(), q.value(2).toInt()});
  }
  QSqlQuery itens(fConector);
  itens.setNumericalPrecisionPolicy(QSql::HighPrecision);
  if (!itens.prepare(QString::fromLatin1(kSqlItensServico))) EnvioErroBanco(itens);
  QSqlQuery marca(fConector);
  if (!marca.prepare(QStringLiteral("UPDATE servicos SET statusRps = 'E' WHERE idServico = ?"))) EnvioErroBanco(marca);

  Informar(QStringLiteral("Lendo NFSe(s) pendente(s)"));
  IniciarProgresso(0, int(servicos.size()), 0);
  QDate primeira, ultima;
  for (const TServicoPendente& s : servicos) {
    if (!s.emissao.isValid()) {
      Mensagem(QStringLiteral("A data de emissão do serviço de ID %1 esta em brando.").arg(s.id),
               QStringLiteral("Envio de RPS"), MB::OK | MB::ICONINFORMATION);
      return;
    }
    if (s.qtdeItens > kMaximoRpsPorLote - fListaRPS->Count()) break;
    if (primeira.isValid() && s.emissao.month() != primeira.month()) continue;
    const QDate d = s.emissao;
    if (!primeira.isValid() || primeira > d) primeira = d;
    if (!ultima.isValid() || ultima < d) ultima = d;

    itens.bindValue(0, s.id);
    if (!itens.exec()) EnvioErroBanco(itens);
    while (itens.next()) {
      auto r = std::make_unique<TRpsDTL>();
      PreencherRps(*r, itens, d);
      fListaRPS->Add(std::move(r));
    }
    marca.bindValue(0, s.id);
    if (!marca.exec()) EnvioErroBanco(marca);
    if (marca.numRowsAffected() != 1)
      throw Exception(QStringLiteral("O serviço de ID %1 foi alterado por outra estação.").arg(s.id));
    PassoProgresso();
  }
  if (fListaRPS->Count() == 0) return;
  Informar(QStringLiteral("Montando cabeçalho"));
  fCabecalho->SetVersao(QStringLiteral("1.0.0"));
  fCabecalho->SetDataInicio(primeira);
  fCabecalho->SetDataFim(ultima);
  fCabecalho->SetQuantidade(fListaRPS->Count());
  fCabecalho->SetProcessamento(TTipoProcessamento::tpProducao);
  Informar(QStringLiteral("Leitura concluída"));
}

void TEnvio::PreencherRps(TRpsDTL& r, const QSqlQuery& q, const QDate& d) const {
  r.SetAliquotaSN(EnvioMoeda(q, "pSN"));
  r.SetInsentivoCultural(false);
  r.SetINSS(EnvioMoeda(q, "vINSS"));
  r.Cancelado = EnvioTexto(q, "cancelado") == QLatin1String("S");
  r.SetCNAE(EnvioTexto(q, "idCnae"));
  r.SetNFSeCodVer(EnvioTexto(q, "codVerRps"));
  r.SetCOFINS(EnvioMoeda(q, "vCOFINS"));
  r.SetCSLL(EnvioMoeda(q, "vCSLL"));
  r.SetDataEmissao(d);
  r.SetDeducoes(EnvioMoeda(q, "deducoes"));
  r.SetDescontoCondicional(EnvioMoeda(q, "descCondicional"));
  r.SetDescontoIncondicional(EnvioMoeda(q, "descIncondicional"));
  r.SetIRRF(EnvioMoeda(q, "vIRRF"));
  r.SetISSRetido(EnvioTexto(q, "issRetido") == QLatin1String("S"));
  r.SetCidade(fPrestador.CodCidade);
  r.SetLogradouro(fPrestador.Logradouro);
  r.SetCodigoUF(fPrestador.CodCidade.left(2));
  r.SetMotivoCancelamento(EnvioTexto(q, "motivoCancelamento"));
  const QString cidadeTomador = EnvioTexto(q, "codCidade");
  r.SetNaturezaOperacao(cidadeTomador == fPrestador.CodCidade ? TTributacao::tNoMunicipio
                                                              : TTributacao::tForaMunicipio);
  r.SetSimplesNacional(fPrestador.CRT == 1 || fPrestador.CRT == 2);
  r.SetObservacao(EnvioTexto(q, "obs"));
  r.SetOutrasRetencoes(EnvioMoeda(q, "outrasRetencoes"));
  r.SetPIS(EnvioMoeda(q, "vPIS"));
  r.SetRegimeTributacao(RegimeDoPrestador(fPrestador.TributacaoIss));
  r.SetRPSNumero(q.value(QStringLiteral("numRps")).toInt());
  r.SetServicoCodigo(EnvioTexto(q, "codServico"));
  r.SetDescricao(EnvioTexto(q, "nome"));
  r.SetQuantidade(int(std::nearbyint(EnvioMoeda(q, "qtde").ToDouble())));
  r.SetValorUnitario(EnvioMoeda(q, "valUn"));
  TTomadorDTL& t = r.Tomador();
  t.SetBairro(EnvioTexto(q, "bairro"));
  t.SetCEP(EnvioTexto(q, "cep"));
  t.SetCidade(cidadeTomador);
  t.SetCpfCnpj(EnvioTexto(q, "cpfCnpj"));
  t.SetComplemento(EnvioTexto(q, "complemento"));
  t.SetEMail(EnvioTexto(q, "email"));
  t.SetLogradouro(EnvioTexto(q, "logradouro"));
  t.SetNome(EnvioTexto(q, "razaoSocial"));
  t.SetNumero(EnvioTexto(q, "numero"));
  t.SetTelefone(Direita(EnvioTexto(q, "tel"), 10));
  t.SetUF(cidadeTomador.left(2));
}

QString TEnvio::NomeArquivo() const {
  const auto numero = [](int n) { return PreencherEsquerda(QString::number(n), QStringLiteral("0"), 7); };
  const int ultimo = fListaRPS->Count() - 1;
  return QStringLiteral("RPS_de_") + numero(fListaRPS->GetObject(0)->RPSNumero()) + QStringLiteral("_a_") +
         numero(fListaRPS->GetObject(ultimo)->RPSNumero()) + QStringLiteral(".txt");
}

bool TEnvio::GravarArquivo(const QString& Pasta) {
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
    GravarArquivoInteiro(arquivo, conteudo);
    Informar(QStringLiteral("Criação do arquivo de envio concluida"));
    return true;
  } catch (const std::exception& e) {
    throw Exception(Exception::Rethrown(QStringLiteral("TEnvio.GravarArquivo"), e));
  }
}
