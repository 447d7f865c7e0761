#include <cstdio>
int main() {
  std::puts("zirpo: the terminal host is not built yet");
  return 1;
}
