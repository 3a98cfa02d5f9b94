#include "finance/operations/URetornoBancario.h"

#include "core/UFuncoesBanco.h"
#include "finance/accounts/UFinanceiro.h"
#include "finance/accounts/UFinanceiroSQL.h"
#include "voza/base/Exception.h"
#include "voza/base/VOZaUtilBytes.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QVariant>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <set>

using financeiro::Decimal;
using financeiro::Executar;

namespace {
// The nosso número names an account by the last eight digits of its id.
constexpr quint64 kFimNossoNumero = 100000000;

std::unique_ptr<ILeitorRetorno>& Leitor() {
  static std::unique_ptr<ILeitorRetorno> l;
  return l;
}
// Characters de to ate of the line, counting from 1.
QString Trecho(const QString& linha, int de, int ate) { return linha.mid(de - 1, ate - de + 1); }
}  // namespace

std::unique_ptr<ILeitorRetorno> SetLeitorRetorno(std::unique_ptr<ILeitorRetorno> leitor) {
  std::swap(Leitor(), leitor);
  return leitor;
}
ILeitorRetorno* LeitorRetorno() { return Leitor().get(); }

TBancoCobranca BancoParaTipoCobranca(const QString& numero) {
  bool ok = false;
  switch (numero.trimmed().toInt(&ok)) {
    case 1: return TBancoCobranca::BancoDoBrasil;
    case 3: return TBancoCobranca::Amazonia;
    case 4: return TBancoCobranca::BancoDoNordeste;
    case 21: return TBancoCobranca::Banestes;
    case 33: return TBancoCobranca::Santander;
    case 41: return TBancoCobranca::Banrisul;
    case 47: return TBancoCobranca::Banese;
    case 70: return TBancoCobranca::BRB;
    case 85: return TBancoCobranca::Cecred;
    case 91: return TBancoCobranca::UnicredRS;
    case 97: return TBancoCobranca::CrediSIS;
    case 99: return TBancoCobranca::Uniprime;
    case 104: return TBancoCobranca::CaixaEconomica;
    case 136: return TBancoCobranca::UnicredES;
    case 237: return TBancoCobranca::Bradesco;
    case 246: return TBancoCobranca::ABCBrasil;
    case 341: return TBancoCobranca::Itau;
    case 389: return TBancoCobranca::Mercantil;
    case 399: return TBancoCobranca::HSBC;
    case 422: return TBancoCobranca::Safra;
    case 745: return TBancoCobranca::CitiBank;
    case 748: return TBancoCobranca::Sicred;
    case 756: return TBancoCobranca::Bancoob;
    default: return TBancoCobranca::Nenhum;
  }
}

namespace {
// "1234-5" as 1234 and 5; without a dash, all of it and no digit.
void SepararDigito(const QString& texto, QString& numero, QString& digito) {
  const QString t = texto.trimmed();
  const qsizetype traco = t.lastIndexOf(QLatin1Char('-'));
  numero = traco < 0 ? t : t.left(traco).trimmed();
  digito = traco < 0 ? QString() : t.mid(traco + 1).trimmed();
}
}  // namespace

std::vector<TContaCobranca> ContasCobranca(QSqlDatabase conexao, const QString& banco, const QString& cnpjEmpresa) {
  bool ok = false;
  const int numero = banco.trimmed().toInt(&ok);
  std::vector<TContaCobranca> r;
  if (!ok || numero <= 0) return r;
  QSqlQuery q = Executar(conexao,
                         QStringLiteral("SELECT codBanco, agencia, conta, codigoCedente, convenio, cnpj, layout FROM caixas\n"
                                        "WHERE tipo = 'B' ORDER BY idCaixa"),
                         {});
  while (q.next()) {
    // The bank's number as the till has it: "237", "0237", "237 - Bradesco".
    const QString codigo = q.value(0).toString().trimmed();
    qsizetype n = 0;
    while (n < codigo.size() && codigo[n].isDigit() && codigo[n].unicode() < 128) ++n;
    if (n == 0 || codigo.left(n).toInt() != numero) continue;
    TContaCobranca c;
    SepararDigito(q.value(1).toString(), c.Agencia, c.AgenciaDigito);
    SepararDigito(q.value(2).toString(), c.Conta, c.ContaDigito);
    c.CodigoCedente = q.value(3).toString().trimmed();
    c.Convenio = q.value(4).toString().trimmed();
    c.CNPJ = q.value(5).toString().trimmed();
    if (c.CNPJ.isEmpty()) c.CNPJ = cnpjEmpresa;
    if (!q.value(6).isNull()) c.Layout = q.value(6).toInt();
    r.push_back(c);
  }
  return r;
}

TCabecalhoRetorno LerCabecalhoRetorno(const QString& caminho) {
  // The bank's file: a regular file under the size cap only.
  QByteArray bytes = LerArquivoExterno(caminho);
  const QFileInfo info(caminho);
  // A DOS end-of-file mark after the last record is no record.
  while (bytes.endsWith('\x1A')) bytes.chop(1);
  // A byte-order mark (a text editor's) names the encoding, as the
  // bank-slip component reads it; lines end in CR LF, LF or CR.  A file whose
  // lines end in CR CR LF (its line ends converted twice on the way) would
  // read as empty lines between the records, and is refused saying so.
  QString texto = TextoDeArquivoExterno(bytes);
  if (texto.contains(QLatin1String("\r\r\n")))
    throw Exception(QString::fromUtf8("O arquivo de retorno %1 tem as linhas terminadas em CR CR LF (uma quebra de "
                                      "linha a mais em cada linha: as quebras foram convertidas duas vezes ao copiar "
                                      "o arquivo). Use o arquivo como o banco o enviou. Nenhum título do arquivo foi "
                                      "lido.")
                        .arg(info.fileName()));
  texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  const QStringList linhas = texto.split(QLatin1Char('\n'));
  if (linhas.size() < 2 || linhas[0].isEmpty())
    throw Exception(QStringLiteral("Não foi possível ler o arquivo de retorno %1: ele não tem cabeçalho e títulos.").arg(caminho));
  TCabecalhoRetorno c;
  c.Diretorio = info.absolutePath();
  c.Nome = info.fileName();
  c.Registro1 = linhas[0];
  c.Registro2 = linhas[1];
  // As the bank-slip component decides it: a first line of 240 characters,
  // or a shorter one (its blanks stripped) that is no CNAB 400 header,
  // begins with the bank's number and has the return's code at 143.
  const QString& primeira = linhas[0];
  const bool cabecalho400 = primeira.startsWith(QLatin1String("02RETORNO"));
  bool numeroBanco = primeira.size() >= 3;
  for (int i = 0; numeroBanco && i < 3; ++i) numeroBanco = primeira[i].isDigit() && primeira[i].unicode() < 128;
  if (!cabecalho400 && (primeira.size() == 240 || (primeira.size() >= 143 && primeira.size() < 240 && numeroBanco &&
                                                   primeira.at(142) == QLatin1Char('2')))) {
    c.Cnab240 = true;
    c.Banco = primeira.left(3);
    // The beneficiary's agency and account as the file header has them
    // (FEBRABAN positions 53-57 and 59-70), for telling its account apart.
    c.Agencia = Trecho(linhas[0], 53, 57).trimmed();
    c.Conta = Trecho(linhas[0], 59, 70).trimmed();
    return c;
  }
  const QString& h = linhas[0];
  c.Banco = Trecho(h, 77, 79);
  if (c.Banco == QLatin1String("237")) {
    c.CodigoCedente = Trecho(h, 27, 46);
    // From the first title; a day without titles has none.
    for (int i = 1; i < linhas.size(); ++i)
      if (linhas[i].startsWith(QLatin1Char('1'))) {
        c.Agencia = Trecho(linhas[i], 25, 29).trimmed();
        c.Conta = Trecho(linhas[i], 30, 36).trimmed();
        break;
      }
  } else if (c.Banco == QLatin1String("041")) {
    // Banrisul names agency and beneficiary code in the header.
    c.Agencia = Trecho(h, 27, 30).trimmed();
    c.CodigoCedente = Trecho(h, 31, 39).trimmed();
  } else {
    c.CodigoCedente = Trecho(h, 27, 31);
    if (c.Banco == QLatin1String("001")) {
      // Banco do Brasil names the account in the header.
      c.Agencia = Trecho(h, 27, 30).trimmed();
      c.Conta = Trecho(h, 32, 39).trimmed();
    }
    bool ok = false;
    int convenio = Trecho(h, 41, 46).toInt(&ok);
    if (!ok || convenio <= 0) convenio = Trecho(h, 150, 156).toInt();
    c.Convenio = convenio;
  }
  return c;
}

Currency ValorPagoTitulo(const TTituloRetorno& t) {
  return t.ValorPago > Currency() ? t.ValorPago : t.ValorRecebido + t.ValorDespesaCobranca;
}

TConferenciaRetorno TRetornoBancario::Conferir(const std::vector<TTituloRetorno>& titulos, TBancoCobranca banco) {
  TConferenciaRetorno r;
  std::set<std::int64_t> liquidadas;
  QSqlQuery busca(fConexao);
  busca.setForwardOnly(true);
  busca.setNumericalPrecisionPolicy(QSql::HighPrecision);
  quint64 candidatas = 0;  // ids ending in the same eight digits, up to the highest
  bool porResto = false;
  for (std::size_t i = 0; i < titulos.size(); ++i) {
    const TTituloRetorno& t = titulos[i];
    QString nosso = t.NossoNumero;
    if (banco == TBancoCobranca::Sicred) nosso = nosso.mid(3, 5);
    if (t.Ocorrencia == TOcorrenciaRetorno::DebitoTarifas) {
      r.TaxaBanco += t.ValorRecebido;
      continue;
    }
    if (t.Ocorrencia == TOcorrenciaRetorno::AlterarVencimento) continue;
    const bool liquidacao = t.Ocorrencia == TOcorrenciaRetorno::Liquidacao;
    TLinhaRetorno l;
    l.Index = int(i);
    l.NossoNumero = nosso.trimmed().isEmpty() ? QStringLiteral("0") : nosso;
    l.DtBaixa = t.DataCredito;
    l.Desconto = t.ValorDesconto;
    l.MoraJuros = t.ValorMoraJuros + t.ValorOutrosCreditos;
    // The gross amount: the fee is booked as the fee, not as a shortfall.
    l.Recebido = liquidacao ? ValorPagoTitulo(t) : t.ValorRecebido;

    const QString fim = nosso.trimmed().right(8);
    bool numero = !fim.isEmpty();
    for (QChar ch : fim) numero = numero && ch.isDigit() && ch.unicode() < 128;
    Currency valorConta;
    QString status;
    if (numero) {
      if (candidatas == 0) {
        // The accounts whose id ends in the title's eight digits: the id
        // itself and each one 10^8 above it up to the highest id of the
        // accounts, every one read by the key.  Prepared once for the file.
        QSqlQuery maior = Executar(fConexao, QStringLiteral("SELECT COALESCE(MAX(idConta), 0) FROM contas"), {});
        candidatas = (maior.next() ? maior.value(0).toULongLong() / kFimNossoNumero : 0) + 1;
        // Ids past a thousand times 10^8 (none a shop numbers by itself):
        // the last eight digits of every account compared instead.
        porResto = candidatas > 1000;
        QStringList marcas;
        for (quint64 n = 0; n < (porResto ? 1 : candidatas); ++n) marcas << QStringLiteral("?");
        if (!busca.prepare(QStringLiteral("SELECT c.idConta, c.`status`, c.idPessoa, p.razaoSocial, c.codContasCaixa,\n"
                                          "  CONCAT(LPAD(c.parcela, 3, '0'), ' / ', LPAD(c.qtdeParcelas, 3, '0')) AS parcela,\n"
                                          "  c.dtVencimento, c.valor\n"
                                          "FROM contas AS c LEFT JOIN pessoas AS p ON (p.idPessoa = c.idPessoa)\n"
                                          "WHERE %1\nORDER BY c.idConta\nLIMIT 2")
                               .arg(porResto ? QStringLiteral("c.idConta MOD 100000000 = ?")
                                             : QStringLiteral("c.idConta IN (%1)").arg(marcas.join(QStringLiteral(", "))))))
          throw Exception(QStringLiteral("SQL Error: ") + busca.lastError().text());
      }
      const quint64 digitos = fim.toULongLong();
      if (porResto)
        busca.bindValue(0, digitos);
      else
        for (quint64 n = 0; n < candidatas; ++n) busca.bindValue(int(n), digitos + n * kFimNossoNumero);
      if (!busca.exec()) throw Exception(QStringLiteral("SQL Error: ") + busca.lastError().text());
      QSqlQuery& q = busca;
      // Several accounts ending in the same digits: none is taken.
      const bool achou = q.next();
      QVariantList conta;
      if (achou)
        for (int n = 0; n < 8; ++n) conta << q.value(n);
      if (achou && !q.next()) {
        l.IdConta = conta[0].toLongLong();
        status = conta[1].toString();
        l.IdPessoa = conta[2].toInt();
        l.NomePessoa = conta[3].toString();
        l.CodContasCaixa = conta[4].toString();
        l.Parcela = conta[5].toString();
        if (!conta[6].isNull()) {
          l.DtVencimento = conta[6].toDate();
          l.Valor = MoedaDoBanco(conta[7]);
        }
        valorConta = MoedaDoBanco(conta[7]);
      }
      q.finish();
    }
    if (!liquidacao) {
      // An entry confirmed, an instruction acknowledged, a rejection: what
      // the bank tells, never a payment (its fee is the bank's all the same).
      r.TaxaBanco += t.ValorDespesaCobranca;
      l.Status = QStringLiteral("INFORMATIVO");
      r.Linhas.push_back(l);
      continue;
    }
    if (l.IdConta > 0 && !liquidadas.insert(l.IdConta).second) {
      // The bank names the payment of an account once; another one in the
      // same file is shown, never settled or counted again, nor its fee.
      l.Status = QStringLiteral("REPETIDO NO ARQUIVO");
      r.Linhas.push_back(l);
      continue;
    }
    r.TaxaBanco += t.ValorDespesaCobranca;
    if (status == QLatin1String("A")) l.Status = QStringLiteral("ABERTO");
    else if (status == QLatin1String("C")) l.Status = QStringLiteral("CANCELADO");
    else if (status == QLatin1String("P")) l.Status = QStringLiteral("BAIXADO ANTERIORMENTE");
    // Paid short of what is due: shown, never settled, the whole account
    // left open; nor counted as received, so that the totals are what the
    // cash book gets.
    if (l.IdConta > 0 && l.Recebido < valorConta - l.Desconto) l.Status = QStringLiteral("DIFERENÇA NOS VALORES");
    if (l.Status == QLatin1String("ABERTO")) {
      r.Aberto += l.Recebido;
      r.Total += l.Recebido;
    } else if (l.Status == QLatin1String("BAIXADO ANTERIORMENTE")) {
      r.Baixadas += l.Recebido;
      r.Total += l.Recebido;
    }
    r.Linhas.push_back(l);
  }
  return r;
}

int TRetornoBancario::Baixar(TConferenciaRetorno& c, const TBaixaRetorno& p) {
  SetConfig(QStringLiteral("contas"), QStringLiteral("tipoPgtoRetornoBoleto"), p.CodTipoPg, false, fConexao);
  int baixadas = 0;
  std::set<std::int64_t> baixadasAgora;
  for (TLinhaRetorno& l : c.Linhas) {
    if (l.Status != QLatin1String("ABERTO") || l.IdConta <= 0 || !baixadasAgora.insert(l.IdConta).second) continue;
    TBaixa b;
    b.Historico.clear();
    b.IdOperador = p.IdOperador;
    b.IdCaixa = p.IdCaixa;
    b.IdConta = l.IdConta;
    b.CodTipoPg = p.CodTipoPg;
    b.DtBaixa = p.DataFixa ? QDateTime(p.Data, QTime::currentTime()) : QDateTime(l.DtBaixa, QTime::currentTime());
    if (!b.DtBaixa.date().isValid()) b.DtBaixa = QDateTime::currentDateTime();
    b.DtVencimento = l.DtVencimento;
    b.ValDesconto = l.Desconto;
    b.ValJuros = l.MoraJuros;
    b.ValBaixa = l.Recebido;
    b.CodContasCaixa = l.CodContasCaixa;
    b.Valor = l.Valor;
    // The file is settled whole or not at all (the caller rolls back): a
    // refusal names the account and says nothing of the file was settled.
    try {
      if (!b.Baixar(fConexao, true, false, false))
        throw Exception(QStringLiteral("A conta %1 não foi encontrada para a baixa.").arg(l.IdConta));
    } catch (const EContaJaBaixada&) {
      throw Exception(QStringLiteral("A conta %1 (nosso número %2) já foi baixada por outra estação: nenhuma conta deste "
                                     "arquivo de retorno foi baixada. Confira o arquivo de novo para ver o que ainda "
                                     "está em aberto.")
                          .arg(l.IdConta)
                          .arg(l.NossoNumero));
    }
    l.Status = QStringLiteral("BAIXADO");
    ++baixadas;
  }
  if (baixadas > 0 && c.TaxaBanco > Currency()) {
    const QDateTime agora = QDateTime::currentDateTime();
    QVariantMap livro;
    livro.insert(QStringLiteral("dtLancamento"), agora);
    livro.insert(QStringLiteral("dtCadastro"), agora);
    livro.insert(QStringLiteral("tipo"), QStringLiteral("D"));
    livro.insert(QStringLiteral("valor"), Decimal(c.TaxaBanco));
    livro.insert(QStringLiteral("codTipoPg"), p.CodTipoPg);
    livro.insert(QStringLiteral("historico"), QStringLiteral("COBRANÇA TAXA BOLETO"));
    livro.insert(QStringLiteral("codContasCaixa"), p.CodContasCaixaTaxa);
    livro.insert(QStringLiteral("caixa"), p.IdOperador);
    livro.insert(QStringLiteral("idCaixa"), p.IdCaixa);
    InserirLivroCaixa(fConexao, livro);
    c.Baixadas = c.Total;
    c.Aberto = Currency();
  }
  return baixadas;
}
