/*
 * Plays a fiscal printer at the far end of a pseudo-terminal, so that a driver can be run against
 * scripted answers and failures. Bytes from fPty reach Receber, which lets the protocol object cut
 * them into frames, logs them, looks for an armed failure and returns the reply bytes.
 * ProtocoloFiscNET supplies the FiscNET dialect: ExtrairQuadro finds a frame, Ler parses it,
 * Responder answers reads itself and hands document commands to Documento, and Resposta builds the
 * reply frame. The printer's memory is one EstadoImpressora that these calls read and change.
 * fMutex covers the log, the armed failures, the input buffer and the cut flag, because the test
 * and the terminal's handler both use them.
 */
#include "testsupport/SimuladorECF.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace testsupport {

SimuladorECF::SimuladorECF(std::unique_ptr<ProtocoloECF> AProtocolo) : fProtocolo(std::move(AProtocolo)) {
  // The handler captures this, so the object has to stay at its address while the handler is
  // registered.
  fPty.OnReceive([this](const QByteArray& pedaco) { return Receber(pedaco); });
}

SimuladorECF::~SimuladorECF() { fPty.ClearAnswers(); }

// Returns a copy made under the lock, so a test can walk the list while Receber goes on appending.
QList<QByteArray> SimuladorECF::Quadros() {
  std::lock_guard g(fMutex);
  return fQuadros;
}

void SimuladorECF::LimparRegistro() {
  fPty.Received(true);
  std::lock_guard g(fMutex);
  fQuadros.clear();
}

// Failures are tried in the order they were armed and the first match wins. An empty Trecho
// matches whatever frame gets that far. A positive Vezes is used up match by match (2 serves two
// frames, then the entry goes); zero or less stays armed until LimparFalhas.
void SimuladorECF::Falhar(const FalhaSimulada& F, const QByteArray& Trecho, int Vezes) {
  std::lock_guard g(fMutex);
  fFalhas.append({F, Trecho, Vezes});
}

void SimuladorECF::LimparFalhas() {
  std::lock_guard g(fMutex);
  fFalhas.clear();
}

void SimuladorECF::Cortar() {
  std::lock_guard g(fMutex);
  fCortada = true;
}

// The half frame left in the buffer is dropped, otherwise its bytes would be glued to the first
// frame sent after the reconnection. The log, the armed failures and the printer's state stay as
// they were.
void SimuladorECF::Religar() {
  std::lock_guard g(fMutex);
  fCortada = false;
  fEntrada.clear();
}

// A chunk may bring part of a frame or several frames: the loop runs until ExtrairQuadro finds no
// complete one, the remainder waits in fEntrada for the next call, and the answers are joined in
// order. The lock is held throughout, so the calls made by the test wait for it.
QByteArray SimuladorECF::Receber(const QByteArray& Pedaco) {
  std::lock_guard g(fMutex);
  fEntrada += Pedaco;
  QByteArray saida;
  while (auto quadro = fProtocolo->ExtrairQuadro(fEntrada)) {
    // Tested before the control frames, so a cut line answers nothing at all; what arrives is
    // logged but never executed, and the printer's state stands still.
    if (fCortada) {
      fQuadros.append(*quadro);
      continue;
    }
    // Control frames are answered without entering the log and without using up an armed failure,
    // so tests count only real commands.
    if (fProtocolo->Controle(*quadro)) {
      saida += fProtocolo->Responder(*quadro, fEstado);
      continue;
    }
    fQuadros.append(*quadro);
    std::optional<FalhaSimulada> falha;
    for (int i = 0; i < fFalhas.size(); ++i) {
      Armada& a = fFalhas[i];
      // The fragment may be given as raw bytes of the frame or as it appears in the protocol's
      // readable form; either match is enough.
      if (!a.Trecho.isEmpty() && !quadro->contains(a.Trecho) && !fProtocolo->Legivel(*quadro).contains(a.Trecho))
        continue;
      // Copied before the removal below, because removeAt destroys the element that a refers to.
      falha = a.Falha;
      if (a.Vezes > 0 && --a.Vezes == 0) fFalhas.removeAt(i);
      break;
    }
    if (!falha) {
      saida += fProtocolo->Responder(*quadro, fEstado);
      continue;
    }
    if (falha->tipo == FalhaSimulada::Corte) {
      fCortada = true;
      continue;
    }
    // The command does take effect and only its answer is lost, so a driver that repeats it
    // executes it twice. FalhaSimulada::Silencio differs: there the command is not executed
    // either.
    if (falha->tipo == FalhaSimulada::Perdida) {
      fProtocolo->Responder(*quadro, fEstado);
      continue;
    }
    if (falha->tipo == FalhaSimulada::Adulterada) {
      QByteArray r = fProtocolo->Responder(*quadro, fEstado);
      for (qsizetype i = r.size() / 3; i < r.size() - r.size() / 3; ++i) r[i] = char(r[i] ^ 0x5A);
      if (r.size() == 1) r[0] = char(r[0] ^ 0x5A);
      saida += r;
      continue;
    }
    const QByteArray r = fProtocolo->Falhar(*quadro, *falha, fEstado);
    if (falha->tipo == FalhaSimulada::Pedacos && falha->NumPedacos > 1 && !r.isEmpty()) {
      // All but the last piece now, each a moment apart; the last one with the rest.
      const int n = falha->NumPedacos;
      // The integer division leaves the remainder to the last piece: 10 bytes in 3 pieces go as 3,
      // 3 and 4. With fewer bytes than pieces tam is 0, the early writes are empty and the whole
      // reply goes in the last one.
      const int tam = int(r.size()) / n;
      for (int p = 0; p < n - 1; ++p) {
        fPty.Write(r.mid(p * tam, tam));
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
      }
      saida += r.mid((n - 1) * tam);
    } else {
      saida += r;
    }
  }
  return saida;
}

// ---- FiscNET ----

namespace {

QByteArray HexFiscNET(unsigned char c) {
  static const char d[] = "0123456789ABCDEF";
  return QByteArray("\\x") + d[c >> 4] + d[c & 15];
}

// A value between quotes: \" a quote, \\ a backslash, \xHH a byte.
QByteArray DecodificarFiscNET(const QByteArray& v) {
  QByteArray r;
  for (int i = 0; i < v.size(); ++i) {
    const char c = v[i];
    // A backslash that starts no known escape, or that ends the text, falls through and is kept as
    // an ordinary character.
    if (c == '\\' && i + 1 < v.size()) {
      const char n = v[i + 1];
      if (n == '"' || n == '\\') {
        r += n;
        ++i;
        continue;
      }
      if (n == 'x' && i + 3 < v.size()) {
        bool ok = false;
        const int b = v.mid(i + 2, 2).toInt(&ok, 16);
        if (ok) {
          r += char(b);
          // Together with the loop's own step this passes the four characters of \xHH.
          i += 3;
          continue;
        }
      }
    }
    r += c;
  }
  return r;
}

// Two decimals with a comma and no thousands separator: 1234.5 becomes 1234,50.
QByteArray MoedaFiscNET(double v) {
  QByteArray t = QByteArray::number(v, 'f', 2);
  t.replace('.', ',');
  return t;
}

QByteArray Inteiro(const char* nome, int v) { return QByteArray(nome) + '=' + QByteArray::number(v); }

// The number inside "Name[n]" when the register is of that family.
std::optional<int> Indice(const QByteArray& nome, const char* familia) {
  // The bracket is part of the prefix, so a longer family name that begins alike is not taken.
  // CER[3] gives 3; CER[] and CER[x] give nothing.
  const QByteArray f = QByteArray(familia) + '[';
  if (!nome.startsWith(f) || !nome.endsWith(']')) return std::nullopt;
  bool ok = false;
  const int n = nome.mid(f.size(), nome.size() - f.size() - 1).toInt(&ok);
  if (!ok) return std::nullopt;
  return n;
}

int EstadoFiscal(const EstadoImpressora& E) {
  switch (E.Aberto) {
    case DocumentoSimulado::Nenhum: return 1;
    case DocumentoSimulado::Cupom: return 2;
    case DocumentoSimulado::Pagamento: return 4;
    case DocumentoSimulado::Relatorio: return 32;
    case DocumentoSimulado::Vinculado: return 64;
    case DocumentoSimulado::NaoFiscal: return 128;
  }
  return 0;
}

struct ErroFiscNET {
  int Codigo;
  QByteArray Nome;
};

}  // namespace

// The result has three meanings: nullopt says the command is not one of these, an empty array says
// it was accepted, and other text is the name of the refusal. Values for the reply are left in
// fValores, which is emptied on entry so that none survive from an earlier command.
std::optional<QByteArray> ProtocoloFiscNET::Documento(const Pedido& p, EstadoImpressora& E) {
  using D = DocumentoSimulado;
  fValores.clear();
  const QByteArray& cmd = p.Nome;
  // Takes a decimal comma or point; text that does not read as a number counts as 0.
  auto numero = [&](const char* n) { return p.Param(n).replace(',', '.').toDouble(); };
  auto emCupom = [&] { return E.Aberto == D::Cupom || E.Aberto == D::Pagamento; };
  // Common opening of a document. It refuses while another is open and then changes nothing;
  // otherwise it advances COO and clears the running totals. Callers advance their own counter
  // only when the result is empty.
  auto abrir = [&](D d) -> QByteArray {
    if (E.Aberto != D::Nenhum) return "ErroCMDDocumentoAberto";
    E.Aberto = d;
    ++E.COO;
    E.Subtotal = E.Pago = E.PagoDinheiro = 0;
    E.UltimoItem = 0;
    return {};
  };
  if (cmd == "AbreCupomFiscal") {
    const QByteArray r = abrir(D::Cupom);
    if (r.isEmpty()) ++E.CCF;
    return r;
  }
  if (cmd == "VendeItem" || cmd == "VendaDeItem") {
    if (E.Aberto != D::Cupom) return QByteArray("ErroCMDForaSequencia");
    // Each item is rounded to cents before it is added: 1.99 times 0.333 is 0.66267 and adds 0.66.
    const double total = std::round(numero("PrecoUnitario") * numero("Quantidade") * 100) / 100;
    E.Subtotal += total;
    ++E.UltimoItem;
    fValores << Inteiro("NumItem", E.UltimoItem);
    // The empty array must be spelled out: a bare {} would build a nullopt here, which Responder
    // answers as an unknown command.
    return QByteArray();
  }
  if (cmd == "AcresceItemFiscal" || cmd == "CancelaItemFiscal" || cmd == "IdentificaConsumidor") {
    if (!emCupom()) return QByteArray("ErroCMDForaSequencia");
    if (p.Param("Cancelar") != "t") E.Subtotal += numero("ValorAcrescimo");
    return QByteArray();
  }
  if (cmd == "AcresceSubtotal") {
    if (!emCupom()) return QByteArray("ErroCMDForaSequencia");
    // The amount is signed, so a negative one lowers the subtotal.
    E.Subtotal += numero("ValorAcrescimo");
    return QByteArray();
  }
  if (cmd == "PagaCupom") {
    if (!emCupom() && E.Aberto != D::NaoFiscal) return QByteArray("ErroCMDForaSequencia");
    // The first payment ends the selling phase: from here VendeItem is refused, while further
    // payments are accepted. A non-fiscal document keeps its state.
    if (E.Aberto == D::Cupom) E.Aberto = D::Pagamento;
    const double valor = numero("Valor");
    E.Pago += valor;
    const int meio = p.Param("CodMeioPagamento").toInt();
    // Code -2 is the cash method. It has totals of its own, and PagoDinheiro remembers this
    // document's share so that CancelaCupom can take it back out of the day.
    if (meio == -2) {
      E.TotalDiaDinheiro += valor;
      E.PagoDinheiro += valor;
    }
    for (TabelaSimulada& m : E.MeiosPagamento)
      if (m.Codigo == meio && meio != -2) m.Total += valor;
    return QByteArray();
  }
  if (cmd == "ImprimeTexto") {
    if (E.Aberto == D::Nenhum) return QByteArray("ErroCMDForaSequencia");
    E.Impresso += p.Param("TextoLivre");
    return QByteArray();
  }
  if (cmd == "EncerraDocumento") {
    switch (E.Aberto) {
      case D::Nenhum: return QByteArray("ErroCMDForaSequencia");
      case D::Cupom:
      case D::Pagamento:
        // The grand total grows only at closing, so a coupon cancelled while still open never
        // enters it.
        E.GT += E.Subtotal;
        E.TipoUltimoDocumento = 3;
        break;
      case D::NaoFiscal: E.TipoUltimoDocumento = 4; break;
      case D::Relatorio: E.TipoUltimoDocumento = 15; break;
      case D::Vinculado: E.TipoUltimoDocumento = E.TipoUltimoDocumento == 17 ? 17 : 12; break;
    }
    E.Aberto = D::Nenhum;
    return QByteArray();
  }
  if (cmd == "CancelaCupom") {
    // With nothing open, only a last document of type 3 or 17 can be cancelled. The cancellation
    // stores type 7, so a second one in a row is refused.
    if (E.Aberto == D::Nenhum && E.TipoUltimoDocumento != 3 && E.TipoUltimoDocumento != 17)
      return QByteArray("ErroCMDCancelamentoInvalido");
    if (E.Aberto == D::Pagamento) E.TotalDiaDinheiro -= E.PagoDinheiro;
    E.PagoDinheiro = 0;
    E.Aberto = D::Nenhum;
    ++E.COO;
    E.TipoUltimoDocumento = 7;
    return QByteArray();
  }
  if (cmd == "AbreCupomNaoFiscal") {
    const QByteArray r = abrir(D::NaoFiscal);
    if (r.isEmpty()) ++E.GNF;
    return r;
  }
  if (cmd == "EmiteItemNaoFiscal") {
    if (E.Aberto != D::NaoFiscal) return QByteArray("ErroCMDForaSequencia");
    const int cod = p.Param("CodNaoFiscal").toInt();
    for (TabelaSimulada& n : E.NaoFiscais)
      if (n.Codigo == cod) {
        n.Total += numero("Valor");
        ++n.Contador;
        E.Subtotal += numero("Valor");
        return QByteArray();
      }
    return QByteArray("ErroCMDNaoFiscalIndefinido");
  }
  if (cmd == "AbreCreditoDebito") {
    E.Aberto = D::Nenhum;
    const QByteArray r = abrir(D::Vinculado);
    if (r.isEmpty()) ++E.CDC;
    return r;
  }
  if (cmd == "EstornaCreditoDebito") {
    const int coo = p.Param("COO").toInt();
    if (coo < 1 || coo > E.COO) return QByteArray("ErroCMDCOOInvalido");
    E.Aberto = D::Vinculado;
    ++E.COO;
    E.TipoUltimoDocumento = 17;
    return QByteArray();
  }
  if (cmd == "AbreGerencial") {
    const int cod = p.Param("CodGerencial").toInt();
    for (TabelaSimulada& g : E.Gerenciais)
      if (g.Codigo == cod) {
        const QByteArray r = abrir(D::Relatorio);
        if (r.isEmpty()) {
          ++E.GRG;
          ++g.Contador;
        }
        return r;
      }
    return QByteArray("ErroCMDGerencialNaoDefinido");
  }
  // Adds an entry to one of the tables. A code that is absent or negative asks for the next one,
  // the largest plus 1: codes 0, 1 and 4 give 5, and an empty table gives 0. The parameter name is
  // lowered because Ler stores its keys that way. The code used goes back in the reply.
  auto definir = [&](QList<TabelaSimulada>& t, const char* param, const char* nome) {
    int cod = p.Params.contains(QByteArray(param).toLower()) ? p.Param(param).toInt() : -1;
    if (cod < 0) {
      cod = 0;
      for (const TabelaSimulada& e : t) cod = std::max(cod, e.Codigo + 1);
    }
    t.append({cod, QString::fromLatin1(p.Param(nome)), p.Param("PermiteVinculado") == "t", 0, 0});
    fValores << Inteiro(param, cod);
  };
  if (cmd == "DefineGerencial") {
    definir(E.Gerenciais, "CodGerencial", "NomeGerencial");
    return QByteArray();
  }
  if (cmd == "DefineMeioPagamento") {
    definir(E.MeiosPagamento, "CodMeioPagamentoProgram", "NomeMeioPagamento");
    return QByteArray();
  }
  if (cmd == "DefineNaoFiscal") {
    definir(E.NaoFiscais, "CodNaoFiscal", "NomeNaoFiscal");
    return QByteArray();
  }
  if (cmd == "DefineAliquota") {
    int cod = p.Param("CodAliquotaProgramavel").toInt();
    if (cod < 0) {
      cod = 0;
      for (const AliquotaSimulada& a : E.Aliquotas) cod = std::max(cod, a.Codigo + 1);
    }
    E.Aliquotas.append({cod, numero("PercentualAliquota"), p.Param("AliquotaICMS") == "t", 0});
    fValores << Inteiro("CodAliquotaProgramavel", cod);
    return QByteArray();
  }
  if (cmd == "EmiteLeituraX" || cmd == "EmiteLeituraMF" || cmd == "EmiteLeituraFitaDetalhe") {
    if (E.Aberto != D::Nenhum) return QByteArray("ErroCMDDocumentoAberto");
    if (p.Param("Destino") == "S") E.LeituraPendente = E.TextoLeitura;
    if (cmd == "EmiteLeituraX") {
      ++E.COO;
      E.TipoUltimoDocumento = 1;
    }
    return QByteArray();
  }
  if (cmd == "LeImpressao") {
    // The reading is handed out in slices of 100 bytes, cut before Texto escapes them: 250 bytes
    // come as 100, 100 and 50, and after that the text is empty.
    fValores << Texto("TextoImpressao", E.LeituraPendente.left(100));
    E.LeituraPendente.remove(0, 100);
    return QByteArray();
  }
  if (cmd == "EmiteReducaoZ") {
    if (E.Aberto != D::Nenhum) return QByteArray("ErroCMDDocumentoAberto");
    ++E.COO;
    ++E.CRZ;
    // Stored under the counter just advanced, which is the number DataReducao[n] and
    // HoraReducao[n] look up.
    E.Reducoes[E.CRZ] = E.Relogio;
    E.TipoUltimoDocumento = 2;
    E.DiaAberto = false;
    return QByteArray();
  }
  if (cmd == "AvancaPapel") {
    E.Avanco += p.Param("Avanco").toInt();
    return QByteArray();
  }
  if (cmd == "AcertaHorarioVerao") {
    E.HorarioVerao = p.Param("EntradaHV") == "1";
    return QByteArray();
  }
  if (cmd == "CortaPapel" || cmd == "ReinicializaEquipamento" || cmd == "ChancelaCheque") return QByteArray();
  return std::nullopt;
}

// Cuts the first complete frame out of the buffer together with any noise before it. Without an
// opening brace the buffer is useless and is emptied; an unfinished frame stays and is scanned
// again from its start when more bytes come.
std::optional<QByteArray> ProtocoloFiscNET::ExtrairQuadro(QByteArray& Entrada) {
  const int inicio = int(Entrada.indexOf('{'));
  if (inicio < 0) {
    Entrada.clear();
    return std::nullopt;
  }
  bool aspas = false;
  for (int i = inicio + 1; i < Entrada.size(); ++i) {
    const char c = Entrada[i];
    // Inside quotes the character after a backslash is skipped, so an escaped quote does not end
    // the text and a brace within it does not end the frame.
    if (c == '\\' && aspas) {
      ++i;
    } else if (c == '"') {
      aspas = !aspas;
    } else if (c == '}' && !aspas) {
      const QByteArray q = Entrada.mid(inicio, i - inicio + 1);
      Entrada.remove(0, i + 1);
      return q;
    }
  }
  return std::nullopt;
}

ProtocoloFiscNET::Pedido ProtocoloFiscNET::Ler(const QByteArray& Quadro) {
  Pedido p;
  const QByteArray w = Quadro.mid(1, Quadro.size() - 2);
  const int a = int(w.indexOf(';'));
  const int b = int(w.indexOf(';', a + 1));
  // Parameters end at the last semicolon, so one inside a quoted value does no harm. When the
  // second and the last are the same, the command has no parameters. The length field after it is
  // not checked.
  const int c = int(w.lastIndexOf(';'));
  p.Cont = w.left(a).toInt();
  p.Nome = w.mid(a + 1, b - a - 1);
  const QByteArray params = b < c ? w.mid(b + 1, c - b - 1) : QByteArray();
  int i = 0;
  while (i < params.size()) {
    while (i < params.size() && params[i] == ' ') ++i;
    const int igual = int(params.indexOf('=', i));
    if (igual < 0) break;
    const QByteArray nome = params.mid(i, igual - i).toLower();
    int j = igual + 1;
    QByteArray valor;
    // Quoted values may hold spaces and escapes and are decoded; values between # signs are taken
    // as they are; a bare value runs to the next space.
    if (j < params.size() && (params[j] == '"' || params[j] == '#')) {
      const char fim = params[j];
      int k = j + 1;
      while (k < params.size() && params[k] != fim) k += (params[k] == '\\' && fim == '"') ? 2 : 1;
      valor = params.mid(j + 1, k - j - 1);
      if (fim == '"') valor = DecodificarFiscNET(valor);
      j = k + 1;
    } else {
      int k = int(params.indexOf(' ', j));
      if (k < 0) k = int(params.size());
      valor = params.mid(j, k - j);
      j = k;
    }
    p.Params.insert(nome, valor);
    i = j;
  }
  return p;
}

// Quotes and bytes outside the range 32 to 127 are escaped: a Latin-1 Café is written Caf\xE9.
QByteArray ProtocoloFiscNET::Texto(const QByteArray& Nome, const QByteArray& Valor) {
  QByteArray v;
  for (char ch : Valor) {
    const unsigned char u = static_cast<unsigned char>(ch);
    if (ch == '"')
      v += "\\\"";
    else if (u < 32 || u > 127)
      v += HexFiscNET(u);
    else
      v += ch;
  }
  return Nome + "=\"" + v + '"';
}

// The last field is the length of what precedes its semicolon, opening brace included:
// {7;0;ValorInteiro=12 has 20 characters, so the frame ends in ;20}.
QByteArray ProtocoloFiscNET::Resposta(int Cont, int Codigo, const QList<QByteArray>& Valores) {
  QByteArrayList itens(Valores.begin(), Valores.end());
  const QByteArray corpo = "{" + QByteArray::number(Cont) + ';' + QByteArray::number(Codigo) + ';' + itens.join(' ');
  return corpo + ';' + QByteArray::number(corpo.size()) + '}';
}

QByteArray ProtocoloFiscNET::Responder(const QByteArray& Quadro, EstadoImpressora& E) {
  const Pedido p = Ler(Quadro);
  E.Executados << QString::fromLatin1(p.Nome);
  QList<QByteArray> v;
  std::optional<ErroFiscNET> erro;
  auto desconhecido = [&] { erro = ErroFiscNET{kErroRegistrador, "ErroProtNomeRegistrador"}; };
  auto tabela = [&](const QList<TabelaSimulada>& t, const char* param, const char* nome, const char* indefinido) {
    const int cod = p.Param(param).toInt();
    for (const TabelaSimulada& e : t)
      if (e.Codigo == cod) {
        v << Inteiro(param, cod) << Texto(nome, e.Nome.toLatin1())
          << (QByteArray("PermiteVinculado=") + (e.Vinculado ? "t" : "f"));
        return;
      }
    erro = ErroFiscNET{kErroIndefinido, indefinido};
  };
  // A day total of a family whose registers start at Base.
  auto totalFamilia = [&](const QList<TabelaSimulada>& t, int base, int n) -> std::optional<double> {
    // A family owns 15 registers. With base 2 and two entries, 2 and 3 read the table, 4 to 16
    // exist and read 0, and 17 is refused.
    if (n < base || n >= base + 15) {
      erro = ErroFiscNET{kRegistradorInexistente, "ErroProtNomeRegistrador"};
      return std::nullopt;
    }
    const int k = n - base;
    return k < t.size() ? t[k].Total : 0.0;
  };

  const QByteArray& cmd = p.Nome;
  if (cmd == "LeInteiro") {
    const QByteArray n = p.Param("NomeInteiro");
    const QMap<QByteArray, int> inteiros{
        {"COO", E.COO}, {"CCF", E.CCF}, {"CRZ", E.CRZ}, {"CRO", E.CRO}, {"GNF", E.GNF}, {"GRG", E.GRG},
        {"CDC", E.CDC}, {"CFC", E.CFC}, {"COOInicioDia", E.COOInicioDia}, {"Loja", E.Loja}, {"ECF", E.ECF},
        {"CRZRestantes", E.CRZRestantes}, {"ContadorProprietarios", E.Proprietarios},
        {"ContadorDocUltimoItemVendido", E.UltimoItem}, {"TipoUltimoDocEmitido", E.TipoUltimoDocumento},
        {"EstadoFiscal", EstadoFiscal(E)}, {"Indicadores", E.Indicadores}, {"Arredondamento", E.Arredondamento}};
    std::optional<int> valor;
    if (inteiros.contains(n)) valor = inteiros.value(n);
    if (auto i = Indice(n, "CER")) {
      for (const TabelaSimulada& g : E.Gerenciais)
        if (g.Codigo == *i) valor = g.Contador;
    }
    // Found by position from the base, unlike CER, which goes by code. A position outside the
    // table reads 0, while an unknown CER code is refused.
    if (auto i = Indice(n, "CON")) {
      const int k = *i - E.BaseNaoFiscal;
      valor = k >= 0 && k < E.NaoFiscais.size() ? E.NaoFiscais[k].Contador : 0;
    }
    if (!valor && E.Registradores.contains(QString::fromLatin1(n))) valor = E.Registradores.value(QString::fromLatin1(n)).toInt();
    if (valor)
      v << Inteiro("ValorInteiro", *valor);
    else
      desconhecido();
  } else if (cmd == "LeMoeda") {
    const QByteArray n = p.Param("NomeDadoMonetario");
    std::optional<double> valor;
    if (n == "GT") valor = E.GT;
    else if (n == "TotalDocLiquido") valor = E.Subtotal;
    else if (n == "TotalDocValorPago") valor = E.Pago;
    else if (n == "TotalDiaDinheiro") valor = E.TotalDiaDinheiro;
    else if (auto i = Indice(n, "TotalDiaValorAliquota")) {
      valor = 0.0;
      for (const AliquotaSimulada& a : E.Aliquotas)
        if (a.Codigo == *i) valor = a.Total;
    } else if (auto i = Indice(n, "TotalDiaMeioPagamento")) {
      // Register base+k holds the method after cash (the table's entry k+1).
      if (auto t = totalFamilia(E.MeiosPagamento.mid(1), E.BaseMeioPagamento, *i)) valor = t;
    } else if (auto i = Indice(n, "TotalDiaNaoFiscal")) {
      if (auto t = totalFamilia(E.NaoFiscais, E.BaseNaoFiscal, *i)) valor = t;
    } else if (auto i = Indice(n, "VendaBrutaReducao")) {
      if (E.VendaBrutaReducao.contains(*i)) valor = E.VendaBrutaReducao.value(*i);
    } else if (E.Registradores.contains(QString::fromLatin1(n))) {
      valor = E.Registradores.value(QString::fromLatin1(n)).replace(',', '.').toDouble();
    }
    // totalFamilia may already have set an error with its own code; the general unknown-register
    // error must not replace it.
    if (valor)
      v << "ValorMoeda=" + MoedaFiscNET(*valor);
    else if (!erro)
      desconhecido();
  } else if (cmd == "LeTexto") {
    const QByteArray n = p.Param("NomeTexto");
    const QMap<QByteArray, QByteArray> textos{
        {"Marca", E.Marca.toLatin1()}, {"Modelo", E.Modelo.toLatin1()}, {"VersaoSW", E.Versao.toLatin1()},
        {"NumeroSerieECF", E.NumSerie.toLatin1()}, {"NumeroSerieMFD", E.NumSerieMFD.toLatin1()},
        {"CNPJ", E.CNPJ.toLatin1()}, {"IE", E.IE.toLatin1()}, {"IM", E.IM.toLatin1()}, {"Cliche", E.Cliche},
        {"TextoLivre", E.TextoLivre}, {"DadosUltimaReducaoZ", E.DadosUltimaReducaoZ}};
    if (textos.contains(n))
      v << Texto("ValorTexto", textos.value(n));
    else if (E.Registradores.contains(QString::fromLatin1(n)))
      v << Texto("ValorTexto", E.Registradores.value(QString::fromLatin1(n)));
    else
      desconhecido();
  } else if (cmd == "EscreveTexto") {
    if (p.Param("NomeTexto") == "TextoLivre")
      E.TextoLivre = p.Param("ValorTexto");
    else
      E.Registradores.insert(QString::fromLatin1(p.Param("NomeTexto")), p.Param("ValorTexto"));
  } else if (cmd == "LeIndicador") {
    const QByteArray n = p.Param("NomeIndicador");
    const QMap<QByteArray, bool> indicadores{{"SensorGaveta", E.Gaveta},       {"SensorPoucoPapel", E.PoucoPapel},
                                             {"SensorCheque", E.Cheque},       {"HorarioVerao", E.HorarioVerao},
                                             {"DiaAberto", E.DiaAberto},       {"DiaFechado", E.DiaFechado}};
    if (indicadores.contains(n)) {
      const QByteArray b = indicadores.value(n) ? "1" : "0";
      v << "ValorNumericoIndicador=" + b << Texto("ValorTextoIndicador", b);
    } else {
      desconhecido();
    }
  } else if (cmd == "LeData" || cmd == "LeHora") {
    const bool data = cmd == "LeData";
    const QByteArray n = p.Param(data ? "NomeData" : "NomeHora");
    std::optional<QDateTime> valor;
    if (n == "Data" || n == "Hora") valor = E.Relogio;
    else if (n == "DataAbertura") valor = QDateTime(E.DataAbertura, QTime(0, 0));
    else if (auto i = Indice(n, data ? "DataReducao" : "HoraReducao")) {
      if (E.Reducoes.contains(*i)) valor = E.Reducoes.value(*i);
    }
    if (!valor)
      desconhecido();
    else if (data)
      v << "ValorData=#" + valor->date().toString(QStringLiteral("dd/MM/yyyy")).toLatin1() + '#';
    else
      v << "ValorHora=#" + valor->time().toString(QStringLiteral("hh:mm:ss")).toLatin1() + '#';
  } else if (cmd == "LeAliquota") {
    const int cod = p.Param("CodAliquotaProgramavel").toInt();
    // Assumes the refusal and withdraws it when the code is found.
    erro = ErroFiscNET{kErroIndefinido, "ErroCMDAliquotaNaoCarregada"};
    for (const AliquotaSimulada& a : E.Aliquotas)
      if (a.Codigo == cod) {
        erro.reset();
        v << Inteiro("CodAliquotaProgramavel", cod)
          << "PercentualAliquota=" + QByteArray::number(a.Percentual, 'f', 2).replace('.', ',')
          << (QByteArray("AliquotaICMS=") + (a.ICMS ? "t" : "f"));
      }
  } else if (cmd == "LeMeioPagamento") {
    tabela(E.MeiosPagamento, "CodMeioPagamentoProgram", "NomeMeioPagamento", "ErroCMDFormaPagamentoIndefinida");
  } else if (cmd == "LeGerencial") {
    tabela(E.Gerenciais, "CodGerencial", "NomeGerencial", "ErroCMDGerencialNaoDefinido");
  } else if (cmd == "LeNaoFiscal") {
    tabela(E.NaoFiscais, "CodNaoFiscal", "NomeNaoFiscal", "ErroCMDNaoFiscalIndefinido");
  } else if (cmd == "AbreGaveta") {
    E.Gaveta = true;
  } else if (auto doc = Documento(p, E)) {
    if (!doc->isEmpty()) erro = ErroFiscNET{kErroEstado, *doc};
    v = fValores;
  } else {
    erro = ErroFiscNET{kErroComando, "ComandoInexistente"};
  }
  if (erro) {
    // The name was appended on entry; taking it off here leaves in Executados only the commands
    // that were accepted.
    E.Executados.removeLast();
    return Resposta(p.Cont, erro->Codigo,
                    {Texto("NomeErro", erro->Nome), Texto("Circunstancia", "Comando " + cmd + " recusado")});
  }
  return Resposta(p.Cont, 0, v);
}

QByteArray ProtocoloFiscNET::Falhar(const QByteArray& Quadro, const FalhaSimulada& F, EstadoImpressora& E) {
  const Pedido p = Ler(Quadro);
  switch (F.tipo) {
    case FalhaSimulada::Silencio:
      return {};
    case FalhaSimulada::Erro:
    case FalhaSimulada::Papel:
      // Paper failures armed with code 0 get kFimDePapel; another code is sent as given. The
      // command itself is not executed.
      return Resposta(p.Cont, F.tipo == FalhaSimulada::Papel && F.Codigo == 0 ? kFimDePapel : F.Codigo,
                      {Texto("NomeErro", F.Nome.toLatin1()), Texto("Circunstancia", F.Circunstancia.toLatin1())});
    case FalhaSimulada::Pedacos:
      // The reply is the normal one; Receber does the cutting.
      return Responder(Quadro, E);
    case FalhaSimulada::SequenciaAlheia: {
      QByteArray r = Responder(Quadro, E);
      const int a = int(r.indexOf(';'));
      // Answers under the next sequence number, within 1 to 250: 7 becomes 8 and 250 becomes 1.
      // The command has been executed.
      return "{" + QByteArray::number((p.Cont % 250) + 1) + r.mid(a);
    }
    case FalhaSimulada::SomaErrada: {
      // The length field is the family's check on the frame.
      QByteArray r = Responder(Quadro, E);
      const int c = int(r.lastIndexOf(';'));
      // Replaces the digits between the last semicolon and the closing brace: a correct 20 is sent
      // as 27.
      return r.left(c + 1) + QByteArray::number(r.mid(c + 1, r.size() - c - 2).toInt() + 7) + '}';
    }
    case FalhaSimulada::Bruta:
      return F.Bytes;
    case FalhaSimulada::Nak:
    case FalhaSimulada::Espera:
    case FalhaSimulada::Aviso:
      // FiscNET has no such frames: the printer keeps quiet.
      return {};
  }
  return {};
}

}  // namespace testsupport
