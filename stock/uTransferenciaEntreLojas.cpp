/*
 * Moves stock between stores through a text file: one store exports an issued exit, the other
 * checks the file and records it as an entry. Enviar loads a movement into Cabecalho and
 * ListaItens and writes them out; Receber fills the same two from a file, takes a named lock, asks
 * ItensRecebidos what came in before and has GravarEntrada insert the rest. GerarArquivo,
 * ItensRecebidos and GravarEntrada work on that shared state, so a load must come first. Digest
 * and total are computed alike on both sides and must change together. Free functions check
 * available stock and build the listing query.
 */
#include "stock/uTransferenciaEntreLojas.h"

#include "core/Dialogos.h"
#include "core/UBloqueioNomeado.h"
#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "stock/UMovimentoEstoque.h"
#include "stock/uEstoque.h"
#include "voza/base/Exception.h"
#include "voza/base/VOZaUtilBytes.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QDir>
#include <QtCore/QSet>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStringConverter>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

#include <algorithm>
#include <limits>
#include <optional>

using uTransferenciaEntreLojas_DTL::TCabecalho;
using uTransferenciaEntreLojas_DTL::TItem;
using uTransferenciaEntreLojas_DTL::TListaItens;
using MovimentoEstoque::Decimal;
using MovimentoEstoque::Id64;
using MovimentoEstoque::NovaChave;

namespace {

// How many times a receipt broken by a deadlock runs again.
constexpr int kTentativasRecebimento = 3;
// How long a station waits for another receiving the same file (seconds).
constexpr int kEsperaRecebimento = 60;

// Shown on both paths that find nothing left to enter: the check before the unit of work and the
// second one inside it.
const QString kTudoRecebido =
    QStringLiteral("Esta transferência já foi recebida com todos os seus itens: nada foi recebido de novo.");

// Built on first use, so a registration made during static initialisation does not depend on the
// order of source files. It stays empty until SetAssociacaoProdutos is called.
std::unique_ptr<IAssociacaoProdutos>& Associacao() {
  static std::unique_ptr<IAssociacaoProdutos> a;
  return a;
}

const QString kTitulo = QStringLiteral("Transferencia entre lojas");

// The file's text: by its byte-order mark (UTF-8, UTF-16), else Windows-1252.
QString Decodificar(const QByteArray& b) {
  if (b.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(b.mid(3));
  // Both UTF-16 marks are two bytes long, so one cut serves either byte order.
  if (b.startsWith("\xFF\xFE") || b.startsWith("\xFE\xFF")) {
    QStringDecoder d(b.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
    return d.decode(b.mid(2));
  }
  return AnsiParaTexto(b);
}

// The sending movement's number as the entry keeps it (the entry's
// document number); none when the file's number does not fit the column.
QVariant NumeroNaOrigem(std::int64_t id) {
  // The null still carries the type int. ItensRecebidos tests it with IS NULL and then recognises
  // the transfer by date and time, so 2147483648, one past the column's limit, is still handled.
  if (id <= 0 || id > std::numeric_limits<std::int32_t>::max()) return QVariant(QMetaType::fromType<int>());
  return QVariant(int(id));
}

}  // namespace

// Takes ownership and destroys the previous object, so a pointer obtained earlier from
// AssociacaoProdutos() must not be kept across this call.
void SetAssociacaoProdutos(std::unique_ptr<IAssociacaoProdutos> a) { Associacao() = std::move(a); }
IAssociacaoProdutos* AssociacaoProdutos() { return Associacao().get(); }

// An empty result means the line may go in; other text is the message for the user. Entries pass
// at once, and so does everything when BloquearEstoqueNegativo is off; it counts as on when not
// configured.
QString VerificarEstoqueItemTransferencia(QSqlDatabase conexao, std::int64_t idMovimentacao, int idItem,
                                          std::int64_t idProduto, Currency qtde, const QString& modoMov) {
  if (modoMov == QLatin1String("E")) return QString();
  if (!GetConfig(QStringLiteral("InfoGeral"), QStringLiteral("BloquearEstoqueNegativo"), true, conexao).toBool())
    return QString();
  QSqlQuery q(conexao);
  // Available is the stock less what the other lines of this movement already take. The line
  // itself is left out by idItem, so editing it does not count its old quantity against it. With
  // 10 in stock and 4 on another line, 6 remain: asking for 6 passes and 7 is refused. A product
  // without a stock row counts as 0.
  ExecutarSQLPreparado(q,
                       QStringLiteral("SELECT p.tpManufatura, COALESCE(e.estoque, 0) - COALESCE((SELECT SUM(i.qtde) FROM "
                                      "itens AS i WHERE i.idMovimentacao = ? AND i.idProduto = p.idProduto AND i.idItem <> "
                                      "?), 0) FROM produtos AS p LEFT JOIN produtos_estoque AS e ON (e.idProduto = "
                                      "p.idProduto) WHERE p.idProduto = ?"),
                       {Id64(idMovimentacao), idItem, Id64(idProduto)});
  if (!q.next()) return QStringLiteral("Produto não encontrado.");
  // For type "P" the answer comes from the stock of its components, not from the product's own
  // balance.
  if (q.value(0).toString() == QLatin1String("P"))
    return ComposicaoTemEstoque(QString::number(idProduto), qtde)
               ? QString()
               : QStringLiteral("A quantidade de composto excede o estoque de materia prima.");
  const Currency disponivel = MoedaDoBanco(q.value(1));
  if (disponivel >= qtde) return QString();
  return QStringLiteral("Só existem ") + disponivel.ToString(3) + QStringLiteral(" unidades disponíveis.");
}

// The statement comes in separate pieces, some of them empty. The alias mo is also used by
// FiltroTransferenciasLoja, so the two must be renamed together. The LEFT JOIN keeps movements
// that have no operator.
QStringList SQLTransferenciasLoja() {
  return {QStringLiteral("SELECT mo.idMovimentacao AS ID, mo.stMov AS `Situação`, mo.dtEmissao AS `Dt. Emissão`, "
                         "mo.hrEmissao AS `Hr. Emissão`, mo.dtMovimentacao AS `Dt. Movimentação`, mo.hrMovimentacao AS "
                         "`Hr. Movimentação`, mo.nomePessoa AS `Razão Social`, o.nomeExibicao AS Operador, mo.totalLiquido "
                         "AS Total, mo.modoMov"),
          QString(),
          QStringLiteral("FROM movimentacao AS mo"),
          QStringLiteral("  LEFT JOIN acesso_operadores AS o ON (o.idOperador = mo.idOperador)"),
          QString(),
          QString(),
          QStringLiteral("ORDER BY mo.idMovimentacao"),
          QString()};
}

QString FiltroTransferenciasLoja(const QString& modoMov, const QDate& inicio, const QDate& fim, const QString& situacao) {
  // Only letters of a fixed list reach the text.
  const QString modo = modoMov == QLatin1String("E") ? QStringLiteral("'E'") : QStringLiteral("'S'");
  // Transfers without a person are left out of the list. BETWEEN includes both the first and the
  // last day.
  QString f = QStringLiteral("mo.modoMov = ") + modo +
              QStringLiteral(" AND mo.tpNota = 'TRA' AND mo.idPessoa IS NOT NULL AND mo.dtMovimentacao BETWEEN ") +
              DataHoraParaSQL(inicio) + QStringLiteral(" AND ") + DataHoraParaSQL(fim);
  // A situation outside these three letters adds no condition, so the list then shows all
  // situations.
  for (const char* c : {"M", "E", "C"})
    if (situacao == QLatin1String(c)) f += QStringLiteral(" AND mo.stMov = '") + QLatin1String(c) + QLatin1Char('\'');
  return f;
}

// The number and the ISO-ordered date build the name: transfer 15 of 3 February 2026 gives
// Transferencia_15_de_2026_02_03.txt. Exporting the same transfer again yields the same name.
QString TTransferenciaEntreLojas::NomeArquivo(std::int64_t id, const QDate& data) {
  return QStringLiteral("Transferencia_") + QString::number(id) + QStringLiteral("_de_") +
         data.toString(QStringLiteral("yyyy_MM_dd")) + QStringLiteral(".txt");
}

// ---------------------------------------------------------------- export

void TTransferenciaEntreLojas::CarregarMovimentacao(const QString& Id) {
  // Text that is not a number is searched as id -1 and takes the same path as a movement that was
  // not found.
  bool ok = false;
  const qlonglong id = Id.trimmed().toLongLong(&ok);
  QSqlQuery q(Conector);
  ExecutarSQLPreparado(q,
                       QStringLiteral("SELECT idMovimentacao, dtEmissao, hrEmissao, cpfCnpj, nomePessoa, codcidade, infCpl, "
                                      "stMov, modoMov FROM movimentacao WHERE idMovimentacao = ?"),
                       {ok ? Id64(id) : QVariant(-1)});
  const bool achou = q.next();
  // Only goods that left this store travel: a cancelled transfer gave them
  // back, one in preparation never took them.
  if (achou) {
    const QString st = q.value(7).toString();
    const QString numero = q.value(0).toString();
    // The direction is checked before the situation, so an entry is refused as such whatever its
    // state.
    if (q.value(8).toString() != QLatin1String("S"))
      throw Exception(QStringLiteral("A movimentação %1 não é uma saída: só uma transferência de saída emitida pode ser "
                                     "exportada.").arg(numero));
    if (st == QLatin1String("C"))
      throw Exception(QStringLiteral("A transferência %1 está cancelada: só uma transferência emitida, cujas mercadorias "
                                     "já saíram da loja, pode ser exportada.").arg(numero));
    // After the cancelled case this catches everything else that is not issued. Only "M" gets a
    // readable name in the message; another code is shown as stored.
    if (st != QLatin1String("E"))
      throw Exception(QStringLiteral("A transferência %1 ainda não foi emitida (situação \"%2\"): emita-a antes de "
                                     "exportar; só uma transferência cujas mercadorias já saíram da loja pode ser exportada.")
                          .arg(numero, st == QLatin1String("M") ? QStringLiteral("Montando") : st));
  }
  // A movement that does not exist reads as empty columns: the empty
  // addressee then refuses it.
  Cabecalho.SetID(achou ? q.value(0).toLongLong() : 0);
  // A missing date or time falls back to a fixed valid value, so the header does not carry an
  // invalid date into the file text or its name.
  Cabecalho.SetData(achou && q.value(1).toDate().isValid() ? q.value(1).toDate() : QDate(1899, 12, 30));
  Cabecalho.SetHora(achou && q.value(2).toTime().isValid() ? q.value(2).toTime() : QTime(0, 0));
  // The sender is this store's own registration, not the movement's person, who becomes the
  // addressee. Receber on the other side compares both CNPJs with its own.
  Cabecalho.Emitente().SetCNPJ(Emitente.CNPJ);
  Cabecalho.Emitente().SetNome(Emitente.RazaoSocial);
  Cabecalho.Emitente().SetCodigoCidade(Emitente.CodCidade);
  Cabecalho.Destinatario().SetCNPJ(achou ? q.value(3).toString() : QString());
  Cabecalho.Destinatario().SetNome(q.value(4).toString());
  Cabecalho.Destinatario().SetCodigoCidade(q.value(5).toString());
  Cabecalho.SetObservacoes(q.value(6).toString());

  // The object may have been used before, and lines left from an earlier load would enter the new
  // file and its total.
  ListaItens.Clear();
  QSqlQuery i(Conector);
  // Cancelled lines stay out of the file and of the total. The item number travels with each line,
  // and the receiver uses it later to tell which lines already came in.
  ExecutarSQLPreparado(i,
                       QStringLiteral("SELECT i.idItem, i.idProduto, p.nome, p.un, i.qtde, p.valCompra, i.valUn FROM itens i "
                                      "JOIN produtos p ON (p.idProduto = i.idProduto) WHERE i.idMovimentacao = ? AND "
                                      "i.cancelado = 'N' ORDER BY i.idItem"),
                       {Id64(Cabecalho.ID())});
  Currency total;
  while (i.next()) {
    auto item = std::make_unique<TItem>();
    item->SetItem(i.value(0).toInt());
    item->SetIdProduto(i.value(1).toLongLong());
    item->SetNome(i.value(2).toString());
    item->SetUnidade(i.value(3).toString());
    item->SetQuantidade(MoedaDoBanco(i.value(4)));
    item->SetValorCompra(MoedaDoBanco(i.value(5)));
    item->SetValorVenda(MoedaDoBanco(i.value(6)));
    // From the two-decimal texts, so that the total agrees with the lines.
    total += (item->Quantidade() * item->ValorVenda()).RoundHalfAway(4);
    ListaItens.Add(std::move(item));
  }
  // Set after the loop because the lines supply it. CarregarArquivo repeats the sum with the same
  // rounding per line, and a difference in the rule would make good files fail there.
  Cabecalho.SetValorTotal(total);
}

// Writes what CarregarMovimentacao left in Cabecalho and ListaItens and returns the path of the
// file. It reads nothing from the database.
QString TTransferenciaEntreLojas::GerarArquivo(const QString& Pasta) {
  const QString pasta = QDir::fromNativeSeparators(Pasta);
  // mkdir creates just the last folder of the path, so a missing parent ends in the exception.
  QDir d(pasta);
  if (!d.exists() && !QDir().mkdir(pasta))
    throw Exception(QStringLiteral("Não foi possível criar a pasta \"") + Pasta + QStringLiteral("\"."));
  // The header closes with the digest of the lines, by which the receiver
  // checks the file whole.
  QStringList itens;
  for (int i = 0; i < ListaItens.Count(); ++i) itens << ListaItens.GetObject(i)->ToString();
  // The digest covers the header as it reads without one, so a value from an earlier export must
  // be cleared first. The receiver rebuilds that text by cutting the first line at its last "|",
  // which requires the digest to remain the last field.
  Cabecalho.SetResumo(QString());
  Cabecalho.SetResumo(uTransferenciaEntreLojas_DTL::ResumoDasLinhas(Cabecalho.ToString(), itens));
  // Written without a byte-order mark, which is why Decodificar takes its Windows-1252 branch for
  // these files. Each line, the last included, ends in CR LF.
  QByteArray conteudo = TextoParaAnsi(Cabecalho.ToString()) + "\r\n";
  for (const QString& l : itens) conteudo += TextoParaAnsi(l) + "\r\n";
  const QString arquivo = d.filePath(NomeArquivo(Cabecalho.ID(), Cabecalho.Data()));
  GravarArquivoInteiro(arquivo, conteudo);
  return arquivo;
}

QString TTransferenciaEntreLojas::Enviar(const QString& Id, const QString& Pasta) {
  CarregarMovimentacao(Id);
  // The transfer keeps when its file left, committed with the file written:
  // a file that could not be written leaves no mark.
  const QString ponto = QStringLiteral("exportar_transferencia");
  // Undoing a failed export returns to this point, so work the session did before it is not rolled
  // back here.
  ExecutarSQL(Conector, QStringLiteral("SAVEPOINT ") + ponto, false);
  QString arquivo;
  try {
    // The mark is set before the file is written: if the update fails there is no file, and if the
    // file fails the mark is undone.
    QSqlQuery q(Conector);
    ExecutarSQLPreparado(q, QStringLiteral("UPDATE movimentacao SET dtExportacao = NOW() WHERE idMovimentacao = ?"),
                         {Id64(Cabecalho.ID())});
    arquivo = GerarArquivo(Pasta);
  } catch (...) {
    try {
      ExecutarSQL(Conector, QStringLiteral("ROLLBACK TO SAVEPOINT ") + ponto, false);
    } catch (...) {
      // A session that lost its savepoint has rolled back already.
    }
    // The original error goes on to the caller; a failed rollback is swallowed above so that it
    // cannot take its place.
    throw;
  }
  // This ends the whole transaction of the connection, including anything pending from before the
  // savepoint. A caller with unfinished work on Conector must expect it to be committed too.
  ExecutarSQL(Conector, QStringLiteral("COMMIT"), false);
  Mensagem(QStringLiteral("A geração do arquivo para envio foi concluida."), kTitulo, MB::OK | MB::ICONINFORMATION);
  return arquivo;
}

// ---------------------------------------------------------------- import

void TTransferenciaEntreLojas::CarregarArquivo(const QString& Arquivo) {
  if (!QFileInfo::exists(Arquivo))
    throw Exception(QStringLiteral("O arquivo \"") + Arquivo + QStringLiteral("\" não foi encontrado."));
  // A file from another store: a regular file under the size cap only.
  QString texto = Decodificar(LerArquivoExterno(Arquivo));
  // Every line ends with CR LF (a lone LF is taken too); the terminator of
  // the last line ends the file, so nothing may follow it.
  texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  // One terminator is removed, not all of them. A file ending in two line breaks keeps an empty
  // last line, and the loop below refuses it as "linha vazia".
  if (texto.endsWith(QLatin1Char('\n'))) texto.chop(1);
  const QStringList linhas = texto.split(QLatin1Char('\n'), Qt::KeepEmptyParts);
  auto recusar = [](int n, const QString& motivo) {
    throw Exception(QStringLiteral("Arquivo de transferência inválido: linha %1, %2.").arg(n).arg(motivo));
  };
  // Splitting an empty text gives one empty element rather than none, and the second half of the
  // test is for that case.
  if (linhas.isEmpty() || (linhas.size() == 1 && linhas[0].isEmpty())) recusar(1, QStringLiteral("arquivo vazio"));
  const QString e = TCabecalho::Verificar(linhas[0]);
  if (!e.isEmpty()) recusar(1, e);
  if (linhas.size() < 2) recusar(2, QStringLiteral("o arquivo não tem itens"));
  // All lines are verified before any is stored, so a file with a malformed line is refused while
  // Cabecalho and ListaItens still hold their former content.
  for (int n = 1; n < linhas.size(); ++n) {
    const QString ei = linhas[n].isEmpty() ? QStringLiteral("linha vazia") : TItem::Verificar(linhas[n]);
    if (!ei.isEmpty()) recusar(n + 1, ei);
  }
  Cabecalho.LerLinha(linhas[0]);
  ListaItens.Clear();
  // Adds the lines at four decimals and is rounded to two just once, at the comparison. For
  // example 1,5 x 2,33 = 3,495 and 1 x 1,00 make 4,495, which is compared as 4,50.
  Currency soma;
  for (int n = 1; n < linhas.size(); ++n) {
    auto item = std::make_unique<TItem>();
    item->LerLinha(linhas[n]);
    soma += (item->Quantidade() * item->ValorVenda()).RoundHalfAway(4);
    ListaItens.Add(std::move(item));
  }
  // The digest the sender wrote over its lines: a file with a line cut,
  // added or changed (at any price, 0,00 too) is refused whole.  A file of
  // the earlier build has none and is checked by its total alone.
  if (!Cabecalho.Resumo().isEmpty() &&
      uTransferenciaEntreLojas_DTL::ResumoDasLinhas(linhas[0].left(linhas[0].lastIndexOf(QLatin1Char('|'))),
                                                    linhas.mid(1)) != Cabecalho.Resumo()) {
    // Emptied so that lines of a refused file cannot be recorded by a later step. Cabecalho keeps
    // what was read.
    ListaItens.Clear();
    throw Exception(QStringLiteral("Arquivo de transferência inválido: as %1 linha(s) não conferem com o resumo que a "
                                   "loja de origem gravou no cabeçalho. O arquivo está incompleto ou foi alterado: peça à "
                                   "loja que o envie de novo; nada foi recebido.")
                        .arg(linhas.size()));
  }
  // The header's total is the sum the sender wrote over its lines: a file
  // cut at a line's end, or with a line changed, is refused whole.
  if (soma.RoundHalfAway(2) != Cabecalho.ValorTotal()) {
    const Currency cabecalho = Cabecalho.ValorTotal();
    ListaItens.Clear();
    // This message counts the item lines without the header, while the digest message above counts
    // the header too because the digest covers it.
    throw Exception(QStringLiteral("Arquivo de transferência inválido: as %1 linha(s) de itens somam %2 e o cabeçalho "
                                   "diz %3. O arquivo está incompleto ou foi alterado: peça à loja que o envie de novo; "
                                   "nada foi recebido.")
                        .arg(linhas.size() - 1)
                        .arg(soma.RoundHalfAway(2).ToString(2), cabecalho.ToString(2)));
  }
}

// Finds the sender among the registered people by the CNPJ in the file; 0 means not registered.
// AssociarProdutos and GravarEntrada both call it, and the ordering makes them pick the same
// person, the lowest id, when a CNPJ is registered twice.
std::int64_t TTransferenciaEntreLojas::IdRemetente() {
  QSqlQuery q(Conector);
  ExecutarSQLPreparado(q, QStringLiteral("SELECT idPessoa FROM pessoas WHERE cpfCnpj = ? ORDER BY idPessoa LIMIT 1"),
                       {Cabecalho.Emitente().CNPJ()});
  return q.next() ? q.value(0).toLongLong() : 0;
}

// True means that nothing was left to link or that the registered associator accepted the list.
// False means that there is no associator or that it did not complete the links, and GravarEntrada
// then stops before inserting.
bool TTransferenciaEntreLojas::AssociarProdutos() {
  try {
    const std::int64_t idPessoa = IdRemetente();
    if (idPessoa == 0) throw Exception(QStringLiteral("Loja não encontrada."));
    QSqlQuery q(Conector);
    // The LEFT JOIN returns one row with a null code for a sender without links, so the name is
    // still read while no code is added.
    ExecutarSQLPreparado(q,
                         QStringLiteral("SELECT p.razaoSocial, fp.codFornecedor FROM pessoas AS p LEFT JOIN "
                                        "fornecedor_produtos AS fp ON (fp.idPessoa = p.idPessoa) WHERE p.idPessoa = ?"),
                         {Id64(idPessoa)});
    QString razao;
    QStringList codigos;
    while (q.next()) {
      razao = q.value(0).toString();
      if (!q.value(1).isNull()) codigos << q.value(1).toString();
    }
    TListaFornecedorProduto lista;
    for (int i = 0; i < ListaItens.Count(); ++i) {
      const TItem* item = ListaItens.GetObject(i);
      // The sender's product number, as text, serves as the supplier code in this store's links. A
      // sender's product 12 is looked up as "12", and the link says which local product it is.
      const QString codigo = QString::number(item->IdProduto());
      if (codigos.contains(codigo)) continue;
      auto fp = std::make_unique<TFornecedorProduto>();
      fp->idFornecedor = std::int32_t(idPessoa);
      fp->NomeFornecedor = razao;
      fp->Codigo = codigo;
      fp->Descricao = item->Nome();
      lista.push_back(std::move(fp));
    }
    // When all codes are known the associator is not needed, so a receipt can go through without
    // one registered.
    if (lista.empty()) return true;
    IAssociacaoProdutos* a = AssociacaoProdutos();
    return a && a->Associar(Conector, lista);
  } catch (const std::exception& e) {
    throw Exception(QStringLiteral("Erro ao Associar Produto\r") + MensagemDe(e));
  }
}

// Inserts the movement and then its items, and last corrects the totals. It opens and commits no
// transaction itself: Receber calls it inside a unit of work, so an exception halfway leaves no
// partial entry.
void TTransferenciaEntreLojas::GravarEntrada(int idNatOp, int idEstoque) {
  // Must come before the links are read further down, since it may add the ones that are missing.
  if (!AssociarProdutos()) throw Exception(QStringLiteral("Produtos não associados."));
  // The item inserts and the final update find the new movement by this value instead of by its
  // key.
  const QString uuid = GerarUUID(Conector);
  const std::int64_t idPessoa = IdRemetente();
  QSqlQuery p(Conector);
  ExecutarSQLPreparado(p,
                       QStringLiteral("SELECT p.idPessoa, p.razaoSocial, p.cpfCnpj, p.rgIe, p.codCidade, c.uf, c.cidade, "
                                      "p.bairro, p.logradouro, p.numero, p.complemento, p.cep, p.tel, p.email FROM pessoas p "
                                      "LEFT JOIN cidades c ON (c.codCidade = p.codCidade) WHERE p.idPessoa = ?"),
                       {Id64(idPessoa)});
  if (!p.next()) throw Exception(QStringLiteral("Loja não encontrada."));
  bool okOp = false;
  // An operator id that is not a number is stored as NULL instead of stopping the receipt.
  const int idOperador = IdOperadorLogado.toInt(&okOp);
  QSqlQuery m(Conector);
  // Movement date and time come from the database server, while issue date, time and number come
  // from the file. ItensRecebidos recognises the transfer by those and by cpfCnpj, so changing
  // what is stored here affects the detection of repeated receipts. Parameters are bound by
  // position and must follow the column order.
  ExecutarSQLPreparado(
      m,
      QStringLiteral("INSERT INTO movimentacao SET idMovimentacao = ?, idPessoa = ?, nomePessoa = ?, cpfCnpj = ?, rgIe = ?, codcidade = ?, "
                     "uf = ?, cidade = ?, bairro = ?, logradouro = ?, numero = ?, complemento = ?, cep = ?, telefone = ?, "
                     "emial = ?, stMov = 'E', tpNota = ?, modoMov = 'E', idNatOp = ?, idOperador = ?, dtMovimentacao = "
                     "CURDATE(), hrMovimentacao = CURTIME(), dtEmissao = ?, hrEmissao = ?, totalBruto = ?, totalLiquido = ?, "
                     "docProprio = 'S', uuId = ?, infCpl = ?, numNF = ?"),
      {Id64(NovaChave(Conector, QStringLiteral("movimentacao"))), p.value(0), p.value(1), p.value(2), p.value(3), p.value(4), p.value(5), p.value(6), p.value(7), p.value(8),
       p.value(9), p.value(10), p.value(11), p.value(12), p.value(13), TipoNota::Transferencia, idNatOp,
       okOp ? QVariant(idOperador) : QVariant(), Cabecalho.Data(), Cabecalho.Hora(),
       Decimal(Cabecalho.ValorTotal()), Decimal(Cabecalho.ValorTotal()), uuid, Cabecalho.Observacoes(),
       NumeroNaOrigem(Cabecalho.ID())});

  // Ties a sender's code to the local product, with the factor that converts the quantity and this
  // store's own purchase price.
  struct TVinculo {
    QString Codigo;
    std::int64_t IdProduto;
    double Fator;
    Currency ValCompra;
  };
  std::vector<TVinculo> vinculos;
  QSqlQuery v(Conector);
  ExecutarSQLPreparado(v,
                       QStringLiteral("SELECT fp.codFornecedor, fp.idProduto, fp.fatorConversao, p.valCompra FROM "
                                      "fornecedor_produtos AS fp JOIN produtos p ON (p.idProduto = fp.idProduto) WHERE "
                                      "fp.idPessoa = ?"),
                       {Id64(idPessoa)});
  while (v.next()) {
    // A link without a factor converts one to one.
    const double fator = v.value(2).isNull() ? 1.0 : v.value(2).toDouble();
    vinculos.push_back({v.value(0).toString(), v.value(1).toLongLong(), fator, MoedaDoBanco(v.value(3))});
  }
  for (int i = 0; i < ListaItens.Count(); ++i) {
    const TItem* item = ListaItens.GetObject(i);
    const QString codigo = QString::number(item->IdProduto());
    // The first link that matches wins. The comparison ignores case, unlike the exact one in
    // AssociarProdutos.
    auto it = std::find_if(vinculos.begin(), vinculos.end(),
                           [&](const TVinculo& l) { return l.Codigo.compare(codigo, Qt::CaseInsensitive) == 0; });
    // Reached when a code still has no usable link, for instance one whose product no longer
    // exists and is dropped by the JOIN.
    if (it == vinculos.end()) throw Exception(QStringLiteral("Produtos não associados."));
    // Quantity is converted and the value uses the local purchase price, not the sale price in the
    // file. An item of 2 with factor 12 and a price of 3,50 enters as 24 units with a subtotal of
    // 84,00. The subtotal starts from the file's quantity, so it does not inherit the rounding of
    // qtde.
    const Currency qtde = (item->Quantidade() * it->Fator).RoundHalfAway(4);
    const Currency subTotal = Currency::FromDoubleHalfEven(it->ValCompra.ToDouble() * item->Quantidade().ToDouble() *
                                                           it->Fator);
    // What the item's columns (DECIMAL(9,3) and DECIMAL(9,2)) cannot hold
    // refuses the whole file: nothing of it is received.
    if (qtde >= Currency(1000000) || subTotal >= Currency(10000000))
      throw Exception(QStringLiteral("Arquivo de transferência inválido: o item %1 (%2 x %3) passa do limite da "
                                     "quantidade (999999,999) ou do subtotal (9999999,99).")
                          .arg(item->Item())
                          .arg(qtde.ToString(3), it->ValCompra.ToString(2)));
    QSqlQuery ins(Conector);
    // The item number from the file is kept unchanged. ItensRecebidos compares by it, so
    // renumbering here would make received lines look missing.
    ExecutarSQLPreparado(ins,
                         QStringLiteral("INSERT INTO itens SET idMovimentacaoItem = ?, idMovimentacao = (SELECT idMovimentacao FROM movimentacao "
                                        "WHERE uuid = ? LIMIT 1), idItem = ?, idEstoque = ?, idProduto = ?, qtde = ?, "
                                        "valUn = ?, subTotal = ?"),
                         {Id64(NovaChave(Conector, QStringLiteral("itens"))), uuid, item->Item(), idEstoque,
                          Id64(it->IdProduto), Decimal(qtde), Decimal(it->ValCompra), Decimal(subTotal)});
  }
  // The header's total, stored at first, is at the sender's prices and covers the full file. It is
  // replaced by the sum of the stored subtotals, which also fits a receipt that brings in just the
  // missing items.
  QSqlQuery t(Conector);
  ExecutarSQLPreparado(t,
                       QStringLiteral("UPDATE movimentacao m SET totalBruto = (SELECT COALESCE(SUM(i.subTotal), 0) FROM "
                                      "itens AS i WHERE i.idMovimentacao = m.idMovimentacao AND i.cancelado = 'N'), "
                                      "totalLiquido = (SELECT COALESCE(SUM(i.subTotal), 0) FROM itens AS i WHERE "
                                      "i.idMovimentacao = m.idMovimentacao AND i.cancelado = 'N') WHERE m.uuid = ?"),
                       {uuid});
}

std::optional<QSet<int>> TTransferenciaEntreLojas::ItensRecebidos() {
  // A transfer is the sending store's movement: its number tells two
  // transfers of one minute apart.  Entries received before the number was
  // kept are recognised by their date and time of issue.
  const QVariant numero = NumeroNaOrigem(Cabecalho.ID());
  QSqlQuery q(Conector);
  // The number is bound twice, once to compare and once to test for null. Date and minute decide
  // only when the stored or the file's number is missing. Cancelled entries and cancelled items do
  // not count as received, so they can come in again.
  ExecutarSQLPreparado(q,
                       QStringLiteral("SELECT m.idMovimentacao, i.idItem FROM movimentacao AS m LEFT JOIN itens AS i ON "
                                      "(i.idMovimentacao = m.idMovimentacao AND i.cancelado = 'N') WHERE m.tpNota = ? AND "
                                      "m.modoMov = 'E' AND m.cpfCnpj = ? AND m.stMov <> 'C' AND (m.numNF = ? OR "
                                      "((m.numNF IS NULL OR ? IS NULL) AND m.dtEmissao = ? AND "
                                      "TIME_FORMAT(m.hrEmissao, '%H:%i') = ?)) LOCK IN SHARE MODE"),
                       {TipoNota::Transferencia, Cabecalho.Emitente().CNPJ(), numero, numero, Cabecalho.Data(),
                        Cabecalho.Hora().toString(QStringLiteral("HH:mm"))});
  // No value means that the transfer was not received before; an empty set means that an entry
  // exists but has no valid items. Receber tells the user about an earlier receipt in the second
  // case and not in the first.
  std::optional<QSet<int>> r;
  while (q.next()) {
    // Items of several entries for one transfer, such as a partial receipt and its complement, end
    // up in the same set.
    if (!r) r.emplace();
    if (!q.value(1).isNull()) r->insert(q.value(1).toInt());
  }
  return r;
}

// True means that the entry was written. False follows a message or a declined question; the
// remaining refusals come as exceptions.
bool TTransferenciaEntreLojas::Receber(const QString& Arquivo, const QString& idNatOp, const QString& idEstoque) {
  CarregarArquivo(Arquivo);
  if (Cabecalho.Emitente().CNPJ() == Emitente.CNPJ) {
    Mensagem(QStringLiteral("Não é possível dar entrada de uma arquivo gerado pela própria empresa"), kTitulo,
             MB::OK | MB::ICONERROR);
    return false;
  }
  // Checked before the lock and before any write, so a file meant for another store leaves no
  // trace.
  if (Cabecalho.Destinatario().CNPJ() != Emitente.CNPJ)
    throw Exception(QStringLiteral("Este arquivo de transferência é destinado a outra empresa (CNPJ ") +
                    Cabecalho.Destinatario().CNPJ() + QStringLiteral(")."));
  bool okNat = false, okEst = false;
  // The ids arrive as text from the caller. Empty text, letters, zero and negative numbers all end
  // in the request to select a value.
  const int natOp = idNatOp.trimmed().toInt(&okNat);
  const int estoque = idEstoque.trimmed().toInt(&okEst);
  if (!okNat || natOp <= 0) throw Exception(QStringLiteral("Selecione uma Natureza de Operação."));
  if (!okEst || estoque <= 0) throw Exception(QStringLiteral("Selecione um Local do Estoque."));
  // One file enters once, whichever station receives it: what came in
  // before is read and the entry written under a lock on the sender's
  // movement, held until the entry is committed; another station receiving
  // the same file waits for it and then finds it received.
  std::optional<TBloqueioNomeado> trava;
  // The lock name joins the sender's CNPJ and the movement number, so different transfers do not
  // wait for each other. It is held in an optional so that it can be released before the end of
  // the function.
  trava.emplace(Conector, QStringLiteral("transferencia"),
                Cabecalho.Emitente().CNPJ() + QLatin1Char('/') + QString::number(Cabecalho.ID()), kEsperaRecebimento,
                QStringLiteral("A transferência %1 está sendo recebida em outra estação. Aguarde e tente de novo.")
                    .arg(Cabecalho.ID()));
  const std::optional<QSet<int>> antes = ItensRecebidos();
  if (antes) {
    // Received before: only the items no earlier receipt entered may come in.
    QStringList numeros;
    // With items 1, 2 and 3 in the file and 1 and 3 received before, the question names item 2.
    for (int i = 0; i < ListaItens.Count(); ++i)
      if (!antes->contains(ListaItens.GetObject(i)->Item())) numeros << QString::number(ListaItens.GetObject(i)->Item());
    if (numeros.isEmpty()) {
      // Released before the message opens, so that another station does not wait for the user to
      // close it.
      trava.reset();
      Mensagem(kTudoRecebido, kTitulo, MB::OK | MB::ICONINFORMATION);
      return false;
    }
    // The lock is still held during the question, so another station receiving this file waits
    // meanwhile, up to kEsperaRecebimento seconds.
    if (Mensagem(QStringLiteral("Esta transferência já foi recebida, sem os itens %1.\rDeseja receber só esses itens?")
                     .arg(numeros.join(QStringLiteral(", "))),
                 kTitulo, MB::YESNO | MB::ICONQUESTION) == IDNO)
      return false;
  }
  // The entry is one unit of work; a deadlock with another station writing
  // at the same moment rolls it back whole, and it runs again, reading
  // again what came in (a locking read: what was committed, whatever this
  // station's transaction read before).
  bool nadaFalta = false;
  // True here means that the deadlock persisted through all the attempts. The result of the work
  // itself comes back through nadaFalta, which each attempt that gets that far sets again.
  const bool impasse = RepetirAposImpasse(
      Conector, kTentativasRecebimento,
      [this, natOp, estoque, &nadaFalta] {
        // Confirmar is reached only after GravarEntrada returns. An exception or the early return
        // for nothing missing leaves the block without it.
        TUnidadeEstoque unidade(Conector);
        // The list is reduced again inside the transaction, since the set read before the question
        // may be out of date. On a repeated attempt ListaItens is already shortened, and filtering
        // it again does no harm.
        if (const std::optional<QSet<int>> recebidos = ItensRecebidos()) {
          TListaItens faltam;
          for (int i = 0; i < ListaItens.Count(); ++i) {
            const TItem* item = ListaItens.GetObject(i);
            if (recebidos->contains(item->Item())) continue;
            auto copia = std::make_unique<TItem>();
            // Copied through its text form, the same one used in the file. The originals stay in
            // place until the new list is complete and replaces them below.
            copia->LerLinha(item->ToString());
            faltam.Add(std::move(copia));
          }
          ListaItens = std::move(faltam);
        }
        // An empty list must stop here: GravarEntrada would otherwise insert a movement without
        // items.
        nadaFalta = ListaItens.Count() == 0;
        if (nadaFalta) return true;
        GravarEntrada(natOp, estoque);
        unidade.Confirmar();
        return true;
      },
      nullptr);
  // Released once the entry is committed, and before the messages that wait for the user.
  trava.reset();
  // Tested before nadaFalta, which after a failed last attempt says nothing about what was
  // recorded.
  if (impasse)
    throw Exception(QStringLiteral("Outra estação gravava os mesmos registros no mesmo instante e o recebimento não foi "
                                   "gravado: nada foi recebido. Tente de novo."));
  if (nadaFalta) {
    Mensagem(kTudoRecebido, kTitulo, MB::OK | MB::ICONINFORMATION);
    return false;
  }
  Mensagem(QStringLiteral("Recebimento concluido."), kTitulo, MB::OK | MB::ICONINFORMATION);
  return true;
}
