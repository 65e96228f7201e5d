// Linked with the whole of one floor's library and only the floors below it: the program links only
// while that floor calls nothing above it.
int main() {
    return 0;
}
